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



# --- The labels' relations and what the program announces -------------------
#
# Listeners on the program's events, as a screen reader registers them: a
# label's text changing, a value changing, a name changing. Each event is kept
# with what it carries: an inserted or deleted text, or the value its source
# reads as the event arrives.
EVENTI_ASCOLTATI = (
    "object:text-changed",
    "object:property-change:accessible-value",
    # Last: once one of these arrives, the program knows of every listener.
    "object:property-change:accessible-name",
)
eventi = []


def registra_evento(evento):
    try:
        sorgente = evento.source
        voce = {"tipo": evento.type, "sorgente": sorgente, "nome": sorgente.name,
                "ruolo": sorgente.getRoleName()}
        if evento.type.startswith("object:text-changed"):
            voce["testo"] = evento.any_data
            voce["posizione"] = evento.detail1
            voce["lunghezza"] = evento.detail2
        elif evento.type == "object:property-change:accessible-value":
            voce["valore"] = int(sorgente.queryValue().currentValue)
    except Exception as guasto:  # a source gone while the event travelled
        voce = {"tipo": evento.type, "guasto": repr(guasto)}
    eventi.append(voce)


def attendi_eventi(condizione, descrizione, secondi=ATTESA):
    """Lets the events in until `condizione()` holds; False after `secondi`."""
    from gi.repository import GLib

    contesto = GLib.MainContext.default()
    scadenza = time.monotonic() + secondi
    while time.monotonic() < scadenza:
        while contesto.iteration(False):
            pass
        if condizione():
            return True
        time.sleep(0.02)
    if secondi == ATTESA:
        verifica(False, descrizione)
    return False


def centro(nodo, quarto=2):
    """A point inside `nodo` on the screen: its centre, or with quarto=1 the
    centre of its upper half."""
    x, y, larghezza, altezza = nodo.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return str(x + larghezza // 2), str(y + altezza * quarto // 4)


def vista(scelti):
    """Events as a message shows them."""
    return [{chiave: v for chiave, v in e.items() if chiave != "sorgente"} for e in scelti]


def di(tipo, nome=None, ruolo=None):
    return [
        e for e in eventi
        if e["tipo"] == tipo and (nome is None or e["nome"] == nome) and (ruolo is None or e["ruolo"] == ruolo)
    ]


def relazioni(trovati):
    """Each label is the label for its control, and the control is labelled by
    it, as AT-SPI gives the relations."""
    coppie = [
        (("Base A", "label"), ("Base A", "spin button")),
        (("Base B", "label"), ("Base B", "spin button")),
        (("Numero su base A", "label"), ("Numero su base A", "text")),
        (("Numero su base B", "label"), ("Numero su base B", "text")),
        (("Su base 10:", "label"), ("Su base 10", "label")),
    ]

    def bersagli(nodo, tipo):
        return [
            (r.getTarget(i).name, r.getTarget(i).getRoleName())
            for r in nodo.getRelationSet() if r.getRelationType() == tipo
            for i in range(r.getNTargets())
        ]

    for etichetta, controllo in coppie:
        if etichetta not in trovati or controllo not in trovati:
            verifica(False, "%s and %s are in the tree" % (etichetta, controllo))
            continue
        per = bersagli(trovati[etichetta], pyatspi.RELATION_LABEL_FOR)
        verifica(per == [controllo], "%s is the label for %s: %s" % (etichetta, controllo, per))
        da = bersagli(trovati[controllo], pyatspi.RELATION_LABELLED_BY)
        verifica(da == [etichetta], "%s is labelled by %s: %s" % (controllo, etichetta, da))


def annunci(app, nodi):
    """The status bar named by the hint; then a digit typed, an arrow pressed
    and a base changed, each announced with the new text or value."""
    pyatspi.Registry.registerEventListener(registra_evento, *EVENTI_ASCOLTATI)
    barre = [n for (nome, ruolo), n in per_nome(app).items() if ruolo == "status bar"]
    verifica(len(barre) == 1, "one status bar in the tree")
    if not barre:
        return
    barra = barre[0]

    # The pointer on Numero su base A puts its hint into the status bar, whose
    # name becomes the hint. Pointing away and back again until the program
    # has heard of the listeners.
    hint = "Detta un numero di base A"
    sulla_casella = centro(nodi["Numero su base A"])
    fuori = centro(nodi["Su base 10"])  # a label: no hint
    for _ in range(int(ATTESA / 2)):
        strumento("xdotool", "mousemove", *fuori)
        strumento("xdotool", "mousemove", *sulla_casella)
        if attendi_eventi(lambda: di("object:property-change:accessible-name", hint, "status bar"), "", 2):
            break
    verifica(di("object:property-change:accessible-name", hint, "status bar"),
             "the status bar's new name is announced: %s"
             % vista(di("object:property-change:accessible-name", ruolo="status bar")))
    verifica(barra.name == hint, "the status bar is named by its text: %r" % barra.name)

    def numero_mostrato():
        return int(testo(nodi["Su base 10"]))

    def annunciati(prima, numero, azione):
        """The decimal label's text replaced, and both up-downs' new positions."""
        cifre = str(numero)
        attendi_eventi(
            lambda: di("object:text-changed:insert", "Su base 10")
            and len(di("object:property-change:accessible-value", "Numero su base B (frecce)")) >= 1,
            "%s: the events did not arrive" % azione)
        inseriti = di("object:text-changed:insert", "Su base 10", "label")
        verifica([(e["testo"], e["posizione"], e["lunghezza"]) for e in inseriti] == [(cifre, 0, len(cifre))],
                 "%s: \"Su base 10\" announces the text %r inserted: %s" % (azione, cifre, vista(inseriti)))
        tolti = di("object:text-changed:delete", "Su base 10", "label")
        verifica([(e["testo"], e["posizione"], e["lunghezza"]) for e in tolti] == [(prima, 0, len(prima))],
                 "%s: \"Su base 10\" announces the text %r deleted: %s" % (azione, prima, vista(tolti)))
        for frecce in ("Numero su base A (frecce)", "Numero su base B (frecce)"):
            valori = [e.get("valore") for e in di("object:property-change:accessible-value", frecce)]
            verifica(valori == [min(numero, 32000)],
                     "%s: %s announces its new position %d: %s" % (azione, frecce, min(numero, 32000), valori))
        cambi = [e for e in di("object:property-change:accessible-name")
                 if e.get("sorgente") == nodi["Su base 10"]]
        verifica(not cambi and nodi["Su base 10"].name == "Su base 10",
                 "%s: the decimal label keeps its name: %s" % (azione, vista(cambi)))

    # A digit typed at the end of Numero su base A (base 8).
    prima = numero_mostrato()
    numero = prima * 8 + 3
    eventi.clear()
    strumento("xdotool", "key", "--delay", "50", "End")
    strumento("xdotool", "type", "--delay", "50", "3")
    annunciati(str(prima), numero, "a digit typed")

    # The upper arrow of Numero su base A (frecce) pressed with the mouse.
    numero += 1
    eventi.clear()
    strumento("xdotool", "mousemove", *centro(nodi["Numero su base A (frecce)"], 1), "click", "1")
    annunciati(str(numero - 1), numero, "an arrow pressed")

    # Base B changed to 3 from the keyboard: the spin edit announces its own
    # value through its arrows; the number, and so the decimal label, stay.
    eventi.clear()
    strumento("xdotool", "key", "--delay", "50", "shift+Tab")
    attendi(lambda: stato(nodi["Base B"], pyatspi.STATE_FOCUSED), "Shift+Tab did not reach Base B")
    strumento("xdotool", "type", "--delay", "50", "3")
    attendi_eventi(lambda: di("object:property-change:accessible-value", "Base B"),
                   "a base changed: Base B announced no new value")
    valori = [e.get("valore") for e in di("object:property-change:accessible-value", "Base B")]
    verifica(valori == [3], "a base changed: Base B announces its new value 3: %s" % valori)
    attendi_eventi(lambda: testo(nodi["Numero su base B"]) != "" and
                   di("object:text-changed:insert", "Numero su base B"), "Numero su base B was not rewritten")
    nuove = [e["testo"] for e in di("object:text-changed:insert", "Numero su base B")]
    in_base_3 = ""
    resto = numero
    while resto:
        in_base_3 = str(resto % 3) + in_base_3
        resto //= 3
    verifica(nuove[-1:] == [in_base_3], "a base changed: Numero su base B announces %r: %s" % (in_base_3, nuove))
    verifica(not di("object:text-changed:insert", "Su base 10"),
             "a base changed: the decimal label, unchanged, announces nothing")
    pyatspi.Registry.deregisterEventListener(registra_evento, *EVENTI_ASCOLTATI)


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
        "Base A": "spin button",
        "Base B": "spin button",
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
    # One object per control: no spin edit's arrows of their own, no status
    # bar's size grip with no name and no role.
    verifica(not any(nome.startswith("Base") and nome.endswith("(frecce)") for nome, _ in trovati),
             "a spin edit's arrows are no object of their own: %s" % sorted(trovati))
    verifica(not any(ruolo == "unknown" for _, ruolo in trovati),
             "nothing in the tree has the role unknown: %s" % sorted(trovati))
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

    relazioni(per_nome(app))
    annunci(app, nodi)
    # Base B back to 2, from the keyboard, where the announcements left it.
    strumento("xdotool", "key", "--delay", "50", "ctrl+a")
    strumento("xdotool", "type", "--delay", "50", "2")
    attendi(lambda: testo(nodi["Base B"]) == "2", "Base B did not go back to 2")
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
