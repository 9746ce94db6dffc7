"""A speech server for Orca that says nothing aloud: Orca still writes each
utterance to its debug file ("SPEECH OUTPUT: '...'"), which is what the
tests read, and no speech daemon is started or left behind."""
from orca import debug, speechserver

# The test reads the debug file while Orca runs: every line is written out
# as it is made, not when a buffer fills or Orca ends.
if debug.debugFile is not None:
    debug.debugFile.reconfigure(line_buffering=True)


class SpeechServer(speechserver.SpeechServer):
    _attivo = None

    @staticmethod
    def getFactoryName():
        return "muta"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._attivo is None:
            SpeechServer._attivo = SpeechServer()
        return SpeechServer._attivo

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._attivo = None

    def getInfo(self):
        return ["muta", "muta"]

    def getVoiceFamilies(self):
        return []
