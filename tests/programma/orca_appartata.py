"""Runs Orca (/usr/bin/orca, or the one on PATH) under a process name of its
own, with the arguments given: Orca looks for other Orcas of its user by the
name "orca" (pgrep -x orca), to end them (--replace) or to refuse to start
beside them, and an Orca of the user's that starts while the tests run does
the same; neither finds this one.

Usage: python3 orca_appartata.py [ORCA'S ARGUMENTS...]
"""
import ctypes
import runpy
import shutil
import sys
import types

NOME = b"orca-di-prova"  # at most 15 bytes, the kernel's limit
PR_SET_NAME = 15


def nomina(_nome):
    """Orca names its process through setproctitle where it is installed,
    and through prctl otherwise: here both give the name above."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_NAME, NOME, 0, 0, 0)


modulo = types.ModuleType("setproctitle")
modulo.setproctitle = nomina
sys.modules["setproctitle"] = modulo
nomina(None)

orca = shutil.which("orca")
sys.argv = [orca] + sys.argv[1:]
runpy.run_path(orca, run_name="__main__")
