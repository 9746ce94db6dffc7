#!/usr/bin/python3
"""What a screen reader reads from the real program, through AT-SPI.

Starts the program on the X server with Qt's accessibility bridge on, on a
private D-Bus session bus, and reads its tree as Orca would: every control
by its Italian name and role, and after the user types a number with the
keyboard (xdotool) and steps it with an up-down's "increase" action, each
box's text, each up-down's position and the decimal number. Closing the
window ends the program normally.

Usage: tst_atspi.py PROGRAM   (exit code 77: skipped, with the reason)
"""
import os
import shutil
import subprocess
import sys
import time

SALTA = 77
ATTESA = 60  # seconds; a sanitizer build starts slowly on a busy machine


def salta(motivo):
    print("SKIP: " + motivo)
    sys.exit(SALTA)


# A private session bus, ended with the test.
if "RUOTACIFRE_BUS_PRIVATO" not in os.environ:
    if shutil.which("dbus-run-session") is None:
        salta("dbus-run-session is not installed (Debian package dbus-daemon)")
    os.environ["RUOTACIFRE_BUS_PRIVATO"] = "1"
    os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)

try:
    import pyatspi
except ImportError:
    salta("pyatspi is not installed for " + sys.executable + " (Debian package python3-pyatspi)")
if not os.environ.get("DISPLAY"):
    salta("no X server (DISPLAY is not set)")

fallimenti = []


def verifica(condizione, descrizione):
    print(("PASS: " if condizione else "FAIL: ") + descrizione)
    if not condizione:
        fallimenti.append(descrizione)


def attendi(condizione, descrizione):
    """Polls until `condizione()` holds; fails the test after ATTESA seconds."""
    scadenza = time.monotonic() + ATTESA
    while time.monotonic() < scadenza:
        try:
            risultato = condizione()
        except Exception:  # the tree may change under a reader
            risultato = None
        if risultato:
            return risultato
        time.sleep(0.1)
    print("FAIL: " + descrizione)
    sys.exit(1)


def strumento(*argomenti):
    subprocess.run(argomenti, check=True, timeout=ATTESA)


programma = subprocess.Popen(
    [sys.argv[1]],
    env=dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"),
)


def applicazione():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == programma.pid:
            return app
    return None


def per_nome(radice):
    """Every accessible under `radice` by its name and role (a label and the
    box it names share the name)."""
    trovati = {}
    da_visitare = [radice]
    while da_visitare:
        nodo = da_visitare.pop(0)
        if nodo is None:
            continue
        trovati.setdefault((nodo.name, nodo.getRoleName()), nodo)
        da_visitare.extend(nodo.getChildAtIndex(i) for i in range(nodo.childCount))
    return trovati


def testo(nodo):
    t = nodo.queryText()
    return t.getText(0, t.characterCount)


def valore(nodo):
    return int(nodo.queryValue().currentValue)


def stato(nodo, quale):
    return nodo.getState().contains(quale)


def testo_dal_lettore(nodi):
    """A screen reader edits the boxes' texts: each edit is the user's, read
    whole, and the window shows the number meant or refuses it. Base A is 8,
    base B is 2. Above 32000 the up-downs take no step."""
    def legge(atteso):
        for nome, lettura, valore_atteso in atteso:
            letto = lettura(nodi[nome])
            verifica(letto == valore_atteso, "%s reads %r (expected %r)" % (nome, letto, valore_atteso))

    nodi["Numero su base B"].queryEditableText().setTextContents("11000011010100000")
    attendi(lambda: testo(nodi["Su base 10"]) == "100000",
            "the text set on Numero su base B did not become 100000")
    legge([
        ("Numero su base A", testo, "303240"),
        ("Numero su base B", testo, "11000011010100000"),
        ("Numero su base A (frecce)", valore, 32000),
        ("Numero su base B (frecce)", valore, 32000),
    ])

    # Above 32000 neither up-down takes a step. Deleting the first digit of
    # base A next, which the program handles after the actions, shows whether
    # a step threw the number away.
    for nome, azione in (("Numero su base A (frecce)", "increase"),
                         ("Numero su base B (frecce)", "decrease")):
        azioni = nodi[nome].queryAction()
        nomi_azioni = [azioni.getName(i).lower() for i in range(azioni.nActions)]
        verifica(azione in nomi_azioni, "%s offers %s: %s" % (nome, azione, nomi_azioni))
        if azione in nomi_azioni:
            azioni.doAction(nomi_azioni.index(azione))
    nodi["Numero su base A"].queryEditableText().deleteText(0, 1)
    attendi(lambda: testo(nodi["Su base 10"]) != "100000", "deleting a digit changed nothing")
    legge([
        ("Su base 10", testo, "1696"),
        ("Numero su base A", testo, "3240"),
        ("Numero su base B", testo, "11010100000"),
        ("Numero su base A (frecce)", valore, 1696),
    ])

    # A text with a digit beyond base 2 is refused whole; a digit inserted
    # after it shows it changed nothing.
    nodi["Numero su base B"].queryEditableText().setTextContents("12")
    nodi["Numero su base A"].queryEditableText().insertText(4, "7", 1)
    attendi(lambda: testo(nodi["Su base 10"]) != "1696", "inserting a digit changed nothing")
    legge([
        ("Su base 10", testo, "13575"),
        ("Numero su base A", testo, "32407"),
        ("Numero su base B", testo, "11010100000111"),
        ("Numero su base B (frecce)", valore, 13575),
    ])


try:
    app = attendi(applicazione, "the program did not appear on the accessibility bus")
    # The window and its controls by name and role, as AT-SPI gives them,
    # once they are all in the tree.
    NOMI = {
        "Ruotacifre": "frame",
        "Base A": "text",
        "Base B": "text",
        "Numero su base A": "text",
        "Numero su base B": "text",
        "Numero su base A (frecce)": "spin button",
        "Numero su base B (frecce)": "spin button",
        "Su base 10": "label",
    }
    trovati = attendi(
        lambda: (lambda n: n if all(voce in n for voce in NOMI.items()) else None)(per_nome(app)),
        "not every control is in the tree by its name and role",
    )
    for voce in NOMI.items():
        verifica(voce in trovati, "%s is a %s" % voce)
    nodi = {nome: trovati[(nome, ruolo)] for nome, ruolo in NOMI.items()}

    # The user types with the keyboard: base A 8, then 777 into its box.
    attendi(lambda: stato(nodi["Base A"], pyatspi.STATE_FOCUSED), "the focus did not start in Base A")
    strumento("xdotool", "type", "--delay", "50", "8")
    strumento("xdotool", "key", "--delay", "50", "Tab", "Tab")
    attendi(lambda: stato(nodi["Numero su base A"], pyatspi.STATE_FOCUSED), "Tab did not reach Numero su base A")
    strumento("xdotool", "type", "--delay", "50", "777")
    attendi(lambda: testo(nodi["Su base 10"]) == "511", "the decimal number did not become 511")

    def valori_letti(numero, in_base_a, in_base_b):
        attesi = [
            ("Base A", testo, "8"),
            ("Base B", testo, "2"),
            ("Numero su base A", testo, in_base_a),
            ("Numero su base B", testo, in_base_b),
            ("Su base 10", testo, str(numero)),
            ("Numero su base A (frecce)", valore, numero),
            ("Numero su base B (frecce)", valore, numero),
        ]
        for nome, lettura, atteso in attesi:
            letto = lettura(nodi[nome])
            verifica(letto == atteso, "%s reads %r (expected %r)" % (nome, letto, atteso))

    valori_letti(511, "777", "111111111")

    # A reader's "increase" on the base-B up-down steps the number.
    azioni = nodi["Numero su base B (frecce)"].queryAction()
    nomi_azioni = [azioni.getName(i).lower() for i in range(azioni.nActions)]
    verifica("increase" in nomi_azioni, "the up-down offers increase: %s" % nomi_azioni)
    if "increase" in nomi_azioni:
        azioni.doAction(nomi_azioni.index("increase"))
        attendi(lambda: testo(nodi["Su base 10"]) == "512", "increase did not step the number to 512")
        valori_letti(512, "1000", "1000000000")

    testo_dal_lettore(nodi)

    # Closing the window ends the program normally.
    strumento("wmctrl", "-F", "-c", "Ruotacifre")
    codice = programma.wait(timeout=ATTESA)
    verifica(codice == 0, "the program ended with exit code %d" % codice)
finally:
    if programma.poll() is None:
        programma.kill()
        programma.wait()

if fallimenti:
    sys.exit(1)
