#!/usr/bin/python3
"""What Orca, the screen reader Debian ships, says while a user works the real
program with the keyboard.

Starts the program and Orca on the X server (DISPLAY), both on a private
D-Bus session bus and its accessibility bus, Orca with private settings and a
speech server that stays silent, so that a developer's own Orca settings
cannot matter. Keys go in through xdotool; what Orca would say is read from
its debug file, the lines "SPEECH OUTPUT: '...'".

Orca runs in a PID namespace of its own (unshare), under a process name of
its own (orca_appartata.py): it finds no Orca of the user's to end or to
stop for, and an Orca the user starts meanwhile does not find it either.
Where no such namespace can be made, the test is skipped, saying so.

Usage: tst_orca.py PROGRAM [--trascrivi]   (exit code 77: skipped, with the reason)
--trascrivi prints what Orca said for each row of the key table;
RUOTACIFRE_RIGHE_ORCA=PATTERN runs only the rows whose name matches.
"""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SALTA = 77
ATTESA = 60  # seconds; a sanitizer build starts slowly on a busy machine
QUI = os.path.dirname(os.path.abspath(__file__))
# A PID namespace whose processes see only each other, with its own /proc.
# An ordinary user needs a user namespace for it, where the user keeps its
# own id (the session bus checks it); root needs none, and could not make
# one inside a chroot (as CI runs). When the test ends, Orca ends with it.
APPARTATO = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
if os.getuid() != 0:
    APPARTATO.insert(1, "--map-current-user")

# A private session bus, ended with the test.
if "RUOTACIFRE_BUS_PRIVATO" not in os.environ:
    os.environ["RUOTACIFRE_BUS_PRIVATO"] = "1"
    os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)

if shutil.which("orca") is None:
    print("FAIL: orca is not installed (Debian package orca; make test installs it)")
    sys.exit(1)
if not os.environ.get("DISPLAY"):
    print("FAIL: no X server (DISPLAY is not set)")
    sys.exit(1)
prova = subprocess.run(APPARTATO + ["true"], capture_output=True, text=True)
if prova.returncode != 0:
    print("SKIP: Orca cannot be kept apart from the user's own Orca here: %s failed (%s)"
          % (" ".join(APPARTATO), prova.stderr.strip()))
    sys.exit(SALTA)

fallimenti = []
cartella = tempfile.mkdtemp(prefix="ruotacifre-orca.")
registro = os.path.join(cartella, "orca.log")
preferenze = os.path.join(cartella, "orca")
os.makedirs(preferenze)
profilo = {"profile": ["Default", "default"], "speechServerFactory": "voce_muta"}
with open(os.path.join(preferenze, "user-settings.conf"), "w") as f:
    json.dump({"general": dict(profilo, startingProfile=["Default", "default"],
                               activeProfile=["Default", "default"]),
               "pronunciations": {}, "keybindings": {},
               "profiles": {"default": profilo}}, f)

ambiente = dict(os.environ, HOME=cartella,
                XDG_CONFIG_HOME=os.path.join(cartella, "config"),
                XDG_DATA_HOME=os.path.join(cartella, "data"),
                XDG_CACHE_HOME=os.path.join(cartella, "cache"),
                PYTHONPATH=QUI,
                GTK_A11Y="atspi", NO_AT_BRIDGE="0")
processi = []


def fine(stato):
    for p in reversed(processi):
        if p.poll() is None:
            # Orca is the first process of its namespace, which takes from
            # outside only the signals it handles: it ends on SIGTERM, and
            # unshare with it.
            for figlio in subprocess.run(["pgrep", "-P", str(p.pid)], capture_output=True,
                                         text=True).stdout.split():
                os.kill(int(figlio), signal.SIGTERM)
            p.terminate()
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
    if stato and os.path.exists(registro):
        print("--- what Orca said ---")
        print("\n".join(detti()))
    shutil.rmtree(cartella, ignore_errors=True)
    sys.exit(stato)


def detti(da=0):
    """Everything Orca said, in order, from the `da`-th utterance on."""
    try:
        with open(registro, errors="replace") as f:
            testo = f.read()
    except OSError:
        return []
    # An utterance may run over several lines (the help's text).
    # Orca writes the voice after the words, alone or in a list.
    return re.findall(r"SPEECH OUTPUT: '(.*?)' ?(?:voice=\w+)?\[?\{", testo, re.DOTALL)[da:]


def attendi(condizione, descrizione):
    scadenza = time.monotonic() + ATTESA
    while time.monotonic() < scadenza:
        risultato = condizione()
        if risultato:
            return risultato
        time.sleep(0.1)
    print("FAIL: " + descrizione)
    fine(1)


def tasti(*nomi):
    subprocess.run(["xdotool", "key", "--delay", "150"] + list(nomi), check=True, timeout=ATTESA)




def orche():
    """The processes an Orca of this user finds as the other Orcas."""
    return set(subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                              capture_output=True, text=True).stdout.split())


def discendenti(padre):
    """The processes that `padre` started, and theirs, as this machine sees them."""
    figli = {}
    for riga in subprocess.run(["ps", "-e", "-o", "pid=,ppid="], capture_output=True,
                               text=True).stdout.splitlines():
        pid, ppid = riga.split()
        figli.setdefault(ppid, []).append(pid)
    trovati, daVedere = set(), [str(padre)]
    while daVedere:
        for figlio in figli.get(daVedere.pop(), []):
            trovati.add(figlio)
            daVedere.append(figlio)
    return trovati


# An Orca of the user's, as Orca finds one: a process of the same user named
# orca. The test's own Orca neither ends it nor stops for it.
os.makedirs(os.path.join(cartella, "utente"))
finta = os.path.join(cartella, "utente", "orca")
os.symlink(shutil.which("sleep"), finta)
dellutente = subprocess.Popen([finta, "600"])
processi.append(dellutente)
attendi(lambda: str(dellutente.pid) in orche(), "the user's Orca was not seen running")

orca = subprocess.Popen(APPARTATO + [sys.executable, os.path.join(QUI, "orca_appartata.py"),
                                     "--debug-file", registro, "-u", preferenze],
                        env=ambiente, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
processi.append(orca)


def avviata():
    if dellutente.poll() is not None:
        print("FAIL: the test's Orca ended the user's own Orca")
        fine(1)
    return os.path.exists(registro) and "SPEECH: Initialized" in open(registro).read()


attendi(avviata, "Orca did not start")


def avvia_programma(presentato, descrizione, pausa):
    """Starts the program and waits until Orca has said what `presentato`
    finds of its window, then `pausa` seconds more."""
    inizio = len(detti())
    p = subprocess.Popen([sys.argv[1]], env=dict(ambiente, QT_QPA_PLATFORM="xcb"))
    processi.append(p)
    trovata = attendi(lambda: subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(p.pid)],
        capture_output=True, text=True).stdout.split(), "the window did not appear")[0]
    subprocess.run(["xdotool", "windowactivate", "--sync", trovata], check=False, timeout=ATTESA)
    attendi(lambda: any(presentato(u) for u in detti(inizio)), descrizione)
    time.sleep(pausa)
    return p


# Orca presents the window and the focused control before it takes keys.
programma = avvia_programma(lambda u: "Ruotacifre" in u, "Orca did not present the window", 2)


def verifica(condizione, descrizione):
    print(("PASS: " if condizione else "FAIL: ") + descrizione)
    if not condizione:
        fallimenti.append(descrizione)


def dopo(nomi, atteso, descrizione):
    """Presses the keys `nomi` and waits until Orca has said an utterance for
    which `atteso` holds; returns all it said since the first key."""
    inizio = len(detti())
    tasti(*nomi)
    scadenza = time.monotonic() + ATTESA
    while time.monotonic() < scadenza:
        nuovi = detti(inizio)
        if any(atteso(u) for u in nuovi):
            # What follows at once belongs to the same keys.
            time.sleep(1)
            return detti(inizio)
        time.sleep(0.1)
    verifica(False, "%s; Orca said: %s" % (descrizione, detti(inizio)))
    fine(1)


# The window opens with the focus in Base A; Tab and Shift+Tab come back to it.
detto = dopo(["Tab"], lambda u: "Base B" in u, "Tab: Base B was not presented")
# A control's hint is its description, which Orca says after its name.
verifica(any("Detta una base compresa tra 2 e 10" in u for u in detto),
         "Tab to Base B says its hint, the bases' range: %s" % detto)
detto = dopo(["shift+Tab"], lambda u: "Base A" in u, "Shift+Tab: Base A was not presented")
verifica(any("Base A" in u and "spin button" in u and re.search(r"\b2\b", u) for u in detto),
         "Base A is presented as a spin button with its name and value 2: %s" % detto)

# Up in the base spin edit: the new base.
detto = dopo(["Up"], lambda u: re.search(r"\b3\b", u), "Up in Base A: the new value 3 was not said")
verifica("3" in detto, "Up in Base A says 3: %s" % detto)

# Typing "12" into the number box of base 3: the decimal result, once.
dopo(["Tab", "Tab"], lambda u: "Numero su base A" in u, "Tab: Numero su base A was not reached")
detto = dopo(["1", "2"], lambda u: "Su base 10: 5" in u, "typing 12 in base 3: the result 5 was not said")
verifica(sum("Su base 10: 5" in u for u in detto) == 1,
         "typing 12 in base 3 says the decimal result 5 once: %s" % detto)

# Up in the number box: its new number and the decimal result.
detto = dopo(["Up"], lambda u: "Su base 10: 6" in u, "Up in Numero su base A: the result 6 was not said")
verifica(any(re.search(r"\b20\b", u) and "Su base 10: 6" in u for u in detto),
         "Up in Numero su base A says its new number 20 and the result 6: %s" % detto)

# A key the box of base 3 does not take: Orca echoes it, then says why.
detto = dopo(["3"], lambda u: "In base 3 si usano solo le cifre da 0 a 2." in u,
             "3 typed in base 3: the reason was not said")
verifica(not any("Su base 10" in u for u in detto),
         "a refused key says no result, nothing having changed: %s" % detto)

# Ctrl+Shift+C: what it copied.
detto = dopo(["ctrl+shift+c"], lambda u: "Copiato: 6" in u,
             "Ctrl+Shift+C: what it copied was not said")
verifica(sum("Copiato: 6" in u for u in detto) == 1,
         "Ctrl+Shift+C says what it copied, once: %s" % detto)

# F1: the help, read as it opens; Esc closes it, back to the box.
detto = dopo(["F1"], lambda u: "Ruotacifre mostra un numero intero" in u,
             "F1: the help was not read")
verifica(any("Aiuto di Ruotacifre" in u for u in detto), "F1 says the help's title: %s" % detto)
verifica(any("Ctrl+Q: chiude la finestra." in u for u in detto),
         "F1 reads the help's keys to the end: %s" % detto)
dopo(["Escape"], lambda u: "Numero su base A" in u, "Esc: the help did not give the box back")

# --- Tab into a number box: its whole number, once, at typing speed -------
# Tab selects the whole number of the box it reaches. With Qt's own line
# edit, Orca 43 read "101 selected" before the box, then the box cut short:
# "Numero su base B text, 10 selected"; and "10413421116" for 104134211161.


def raggiunta(chiavi, ritardo, casella, numero):
    """Presses the keys `chiavi`, `ritardo` ms apart, the last of them a Tab
    or Shift+Tab into `casella`, holding `numero`; returns what Orca said
    from that last key on, once it has said the box's name and a word
    containing `numero`'s digits."""
    inizio = len(detti())
    subprocess.run(["xdotool", "key", "--delay", str(ritardo)] + chiavi, check=True,
                   timeout=ATTESA)

    def dallultimo():
        detto = detti(inizio)
        tasti_detti = [i for i, u in enumerate(detto) if u in ("tab ", "left shift ")]
        return detto[tasti_detti[-1]:] if tasti_detti else []

    scadenza = time.monotonic() + ATTESA
    while time.monotonic() < scadenza:
        detto = dallultimo()
        if any(casella in u for u in detto) and any(re.search(r"\b" + numero[:-1], u)
                                                    for u in detto):
            # What follows at once belongs to the same keys.
            time.sleep(1)
            return dallultimo()
        time.sleep(0.1)
    verifica(False, "%s (keys %d ms apart): %s was not presented with its number; Orca said: %s"
             % (" ".join(chiavi), ritardo, casella, detti(inizio)))
    fine(1)


dopo(["shift+Tab", "Tab", "1", "2"], lambda u: "Su base 10: 5" in u,
     "typing 12 in base 3: the result 5 was not said")
for ritardo in (200, 100):
    # From box A (12) into box B, which holds 101 (5 in base 2): straight, and
    # from Base B through box A.
    for chiavi in (["Tab"], ["shift+Tab", "Tab", "Tab"]):
        detto = raggiunta(chiavi, ritardo, "Numero su base B", "101")
        come = "%s (keys %d ms apart)" % (" ".join(chiavi), ritardo)
        verifica(sum(bool(re.search(r"\b101\b", u)) for u in detto) == 1,
                 "%s into Numero su base B says its number 101 once: %s" % (come, detto))
        verifica(not any("10 selected" in u for u in detto),
                 "%s into Numero su base B never says 10 selected: %s" % (come, detto))
        # Shift+Tab back into box A reads its 12 whole.
        detto = raggiunta(["shift+Tab"], ritardo, "Numero su base A", "12")
        verifica(any(re.search(r"\b12 selected", u) for u in detto)
                 and not any(re.search(r"\b1 selected", u) for u in detto),
                 "Shift+Tab (keys %d ms apart) into Numero su base A reads 12 whole: %s"
                 % (ritardo, detto))
        # The selection box B dropped is told before box A, not as if of it.
        letta = min(i for i, u in enumerate(detto) if "Numero su base A" in u)
        verifica(not any("unselected" in u for u in detto[letta:]),
                 "Shift+Tab (keys %d ms apart): nothing unselected after Numero su base A: %s"
                 % (ritardo, detto))

# A long number, 2147483647 in base 7, typed into box A, read whole as the
# box is reached again from Base A.
dopo(["shift+Tab", "shift+Tab"], lambda u: "Base A" in u, "Shift+Tab: Base A was not reached")
dopo(["Up", "Up", "Up", "Up"], lambda u: re.search(r"\b7\b", u), "Up in Base A: 7 was not said")
dopo(["Tab", "Tab"], lambda u: "Numero su base A" in u, "Tab: Numero su base A was not reached")
dopo(list("104134211161"), lambda u: "Su base 10: 2147483647" in u,
     "typing 104134211161 in base 7: the result 2147483647 was not said")
for ritardo in (200, 100):
    dopo(["shift+Tab", "shift+Tab"], lambda u: "Base A" in u, "Shift+Tab: Base A was not reached")
    detto = raggiunta(["Tab", "Tab"], ritardo, "Numero su base A", "104134211161")
    verifica(any("104134211161" in u for u in detto)
             and not any(re.search(r"\b10413421116\b", u) for u in detto),
             "Tab Tab (keys %d ms apart) from Base A into Numero su base A reads 104134211161"
             " whole: %s" % (ritardo, detto))

# --- Key sequences at typing speed, each on a window just opened -----------
# Each row: keys from Base A, focused as the window opens; what some
# utterance must say, what the last must say, what none may say, and what
# none may say at 10 keys a second: keys that never pause leave no result
# on the way to be said (at 5 a second a loaded machine may hold a key
# past the pause). Each runs at 5 and 10 keys a second (200 and 100 ms
# apart).
VUOTO = r"^\s*(notification\.?)?\s*$"
RUOLO = r"^notification"
RIGHE = [
    ("1010 in base 2, then Base B up to 3: box B's new number",
     ["Tab", "Tab", "1", "0", "1", "0", "shift+Tab", "Up"],
     [r"Su base 3: 101\b"], None, [VUOTO, RUOLO]),
    # The decimal, unchanged by the base, is said with the edit: before
    # the new base when the keys leave Orca time, with it when they do not.
    ("1010 in base 2, then Base A up to 3: the decimal once, box A's new number last",
     ["Tab", "Tab", "1", "0", "1", "0", "shift+Tab", "shift+Tab", "Up"],
     [r"Su base 10: 10\b"], r"Su base 3: 101\b", [VUOTO, RUOLO]),
    ("eight 1s: the last thing said is 255",
     ["Tab", "Tab"] + ["1"] * 8,
     [], r"Su base 10: 255\b", [VUOTO, RUOLO], [r"Su base 10: (1|3|7|15|31|63|127)\."]),
    ("2147483647 in base 10: box B's 31 ones, the decimal not repeated",
     ["1", "0", "Tab", "Tab"] + list("2147483647"),
     [], r"Su base 2: 1{31}\.", [VUOTO, RUOLO, r"Su base 10: 2147483647"],
     [r"Su base 2: (?!1{31}\.)"]),
    ("101, then Tab into box B holding 101: read whole, once",
     ["Tab", "Tab", "1", "0", "1", "Tab"],
     [r"Numero su base B", r"\b101 selected"], None, [VUOTO, RUOLO, r"\b10 selected"]),
    ("2 typed in base 2: the reason",
     ["Tab", "Tab", "2"],
     [r"In base 2 si usano solo le cifre 0 e 1\."], None, [VUOTO, RUOLO]),
    ("a digit past 2147483647: the reason",
     ["1", "0", "Tab", "Tab"] + list("21474836470"),
     [r"Il numero supererebbe 2147483647\."], None, [VUOTO, RUOLO]),
    ("a letter in Base A: what a base takes",
     ["a"],
     [r"Si scrivono solo cifre: un numero da 2 a 10\."], None, [VUOTO, RUOLO]),
    ("11 in base 2, then Up: the box's number first, then the decimal",
     ["Tab", "Tab", "1", "1", "Up"],
     [r"^100\. Su base 10: 4\."], None, [VUOTO, RUOLO]),
]


def chiudi_programma(p):
    p.terminate()
    p.wait(timeout=ATTESA)


chiudi_programma(programma)
filtro = os.environ.get("RUOTACIFRE_RIGHE_ORCA", "")
for nome, chiavi, deve, ultimo, mai, *di_corsa in RIGHE:
    if filtro and not re.search(filtro, nome):
        continue
    for ritardo in (200, 100):
        programma = avvia_programma(lambda u: "Base A" in u, "Orca did not present Base A", 1)
        inizio = len(detti())
        subprocess.run(["xdotool", "key", "--delay", str(ritardo)] + chiavi, check=True,
                       timeout=ATTESA)
        atteso = [re.compile(r) for r in deve + ([ultimo] if ultimo else [])]
        scadenza = time.monotonic() + ATTESA
        while time.monotonic() < scadenza and not all(
                any(r.search(u) for u in detti(inizio)) for r in atteso):
            time.sleep(0.1)
        # What follows at once belongs to the same keys.
        time.sleep(1.5)
        detto = detti(inizio)
        come = "%s (keys %d ms apart)" % (nome, ritardo)
        if "--trascrivi" in sys.argv:
            print("--- %s: %s" % (come, detto))
        for r in deve:
            verifica(any(re.search(r, u) for u in detto), "%s: said /%s/: %s" % (come, r, detto))
        if ultimo:
            verifica(bool(detto) and re.search(ultimo, detto[-1]),
                     "%s: the last thing said is /%s/: %s" % (come, ultimo, detto))
        for r in mai + (di_corsa[0] if di_corsa and ritardo == 100 else []):
            verifica(not any(re.search(r, u) for u in detto),
                     "%s: never said /%s/: %s" % (come, r, detto))
        chiudi_programma(programma)

# The user's Orca still runs, and one it starts now finds no other Orca but
# those that were there before the test's.
verifica(dellutente.poll() is None, "the user's own Orca still runs beside the test's")
verifica(not (orche() & discendenti(orca.pid)),
         "an Orca the user starts finds none of the test's processes: %s among %s"
         % (discendenti(orca.pid), orche()))

fine(1 if fallimenti else 0)
