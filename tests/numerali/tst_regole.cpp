// The program's plain rules, each a function of its arguments alone, as
// tables: what a number box makes of a user's edit and why it refuses one,
// where a window's frame goes and how large it may be on a screen, what the
// command line answers, and the words for a start that found no display. No
// widget, no display and no bus: they run wherever the program is built.
#include "controlli/posizione.h"
#include "controlli/principale.h"
#include "immissione.h"
#include "riepilogo.h"
#include "rigadicomando.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <sstream>
#include <streambuf>
#include <vector>

namespace {

// VERSION must be defined by the build as a string literal, since it is joined to its neighbours
// at compile time. The line break belongs to the answer; rows that compare a single line trim it.
const QString versione = QStringLiteral("ruotacifre " VERSIONE "\n");
// Only the first line of the usage, without its line break; risposte checks the rest by searching
// for parts of it.
const QString primaRigaDellUso = QStringLiteral("Uso: ruotacifre [--help | -h | --version]");
// The whole text expected on the error stream when the answer could not be written; it goes with
// exit code 1.
const QString nonScritta =
    QStringLiteral("ruotacifre: impossibile scrivere sullo standard output.\n");

// The answer of the command-line unit to `argomenti`, the program's name first.
struct Risposta {
    // Empty when the arguments call for no answer. Otherwise an exit code: 0 in the rows of
    // risposte, 1 when the output fails.
    std::optional<int> codice;
    std::string scritto;
    std::string errori;
};

// Builds an argument array shaped like the one main receives, runs the unit on string streams and
// returns everything it produced, so a test can check the code and both streams together.
Risposta RispostaA(const QStringList& argomenti)
{
    // Owns the bytes that argv points into, so it is filled completely before any pointer is taken
    // and must outlive the call.
    std::vector<QByteArray> testi;
    for (const QString& argomento : argomenti)
        testi.push_back(argomento.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& testo : testi)
        argv.push_back(testo.constData());
    argv.push_back(nullptr); // as the system gives it
    std::ostringstream uscita;
    std::ostringstream errori;
    // The count comes from testi, not from argv, which holds one more entry for the closing null
    // pointer.
    const auto codice =
        RispostaAllaRigaDiComando(static_cast<int>(testi.size()), argv.data(), uscita, errori);
    return {codice, uscita.str(), errori.str()};
}

// An output that takes what is written into its buffer and fails when asked
// to pass it on, as a file on a full disk does.
class UscitaPiena : public std::streambuf {
public:
    // With a put area set, ordinary writes are plain copies into memory and succeed. Nothing fails
    // until the buffer is full or a flush is asked for.
    UscitaPiena() { setp(buffer_, buffer_ + sizeof buffer_); }

protected:
    // Flushing the stream calls this, and -1 makes the stream set badbit, which is how the caller
    // learns that the text was not delivered.
    int sync() override { return -1; }
    // Called when the put area has no room left; end-of-file reports that the character was not
    // taken.
    int_type overflow(int_type) override { return traits_type::eof(); }

private:
    // 65536 bytes, meant to exceed any answer under test. With a smaller buffer the failure could
    // come during a write and the flush would no longer be what is tested.
    char buffer_[1 << 16];
};

// Meaning "refused" in the column of the text after an edit.
const QByteArray rifiutata = QByteArrayLiteral("<refused>");

} // namespace

// Needed for the two Scritture columns of riepilogo_data; the macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Scritture)

class TestRegole : public QObject {
    Q_OBJECT
private slots:
    // Each test slot follows the slot that fills its table. A test without its _data slot would
    // run just once, with no row for QFETCH to read, so the two names must change together.
    void cifreDellaBase_data();
    void cifreDellaBase();
    void spazi_data();
    void spazi();
    void testoDopoLaModifica_data();
    void testoDopoLaModifica();
    void motivoDelRifiuto_data();
    void motivoDelRifiuto();
    void riepilogo_data();
    void riepilogo();

    void posizioneDentro_data();
    void posizioneDentro();
    void dimensioneDentro_data();
    void dimensioneDentro();

    void risposte_data();
    void risposte();
    void nessunaRisposta_data();
    void nessunaRisposta();
    void rispostaNonScritta_data();
    void rispostaNonScritta();

    void messaggioSenzaSchermo_data();
    void messaggioSenzaSchermo();
};

void TestRegole::cifreDellaBase_data()
{
    QTest::addColumn<QByteArray>("testo");
    QTest::addColumn<int>("base");
    QTest::addColumn<bool>("cifre");
    QTest::newRow("0 and 1 in base 2") << QByteArray("0110") << 2 << true;
    QTest::newRow("2 in base 2") << QByteArray("2") << 2 << false;
    // The digits of base b run from 0 to b - 1, so 2 is accepted in base 3 and 3 is not.
    QTest::newRow("the highest digit of base 3") << QByteArray("2") << 3 << true;
    QTest::newRow("the base itself, in base 3") << QByteArray("3") << 3 << false;
    QTest::newRow("9 in base 10") << QByteArray("9") << 10 << true;
    QTest::newRow("every digit in base 10") << QByteArray("0123456789") << 10 << true;
    QTest::newRow("a letter") << QByteArray("a") << 10 << false;
    // In ASCII '/' comes just before '0' and ':' just after '9'. These two rows catch a range
    // check that is one off at either end.
    QTest::newRow("the character before 0") << QByteArray("/") << 10 << false;
    QTest::newRow("the character after 9") << QByteArray(":") << 10 << false;
    QTest::newRow("a minus sign") << QByteArray("-1") << 10 << false;
    QTest::newRow("a digit then a blank") << QByteArray("1 ") << 10 << false;
    // An empty text is not a numeral, although a loop looking for a wrong character would find
    // none in it.
    QTest::newRow("nothing is no digit") << QByteArray("") << 10 << false;
    // A superscript two in Latin-1. Where char is signed the byte is negative, so a test for
    // digits must not assume values from 0 to 127.
    QTest::newRow("a superscript two") << QByteArray("\xB2") << 10 << false;
}

void TestRegole::cifreDellaBase()
{
    QFETCH(QByteArray, testo);
    QFETCH(int, base);
    QFETCH(bool, cifre);
    // The expected value serves both functions in one-character rows, so the judgement on a whole
    // text and the one on a single character cannot drift apart.
    QCOMPARE(CifreDellaBase(testo.toStdString(), base), cifre);
    // One character at a time, as a typed key is judged.
    if (testo.size() == 1)
        QCOMPARE(CifraDellaBase(testo.front(), base), cifre);
}

void TestRegole::spazi_data()
{
    QTest::addColumn<char>("carattere");
    QTest::addColumn<bool>("spazio");
    QTest::newRow("space") << ' ' << true;
    QTest::newRow("tab") << '\t' << true;
    QTest::newRow("line feed") << '\n' << true;
    QTest::newRow("carriage return") << '\r' << true;
    QTest::newRow("vertical tab") << '\v' << true;
    QTest::newRow("form feed") << '\f' << true;
    // 0xA0 is the no-break space in Latin-1. The standard isspace in the "C" locale does not
    // accept it, so it needs a case of its own.
    QTest::newRow("no-break space") << '\xA0' << true;
    QTest::newRow("the digit 0") << '0' << false;
    QTest::newRow("an underscore") << '_' << false;
    // A nul must not pass for a blank, as it could in a search through a C string that also
    // matches the terminator.
    QTest::newRow("a nul") << '\0' << false;
    QTest::newRow("a soft hyphen, next to the no-break space") << '\xAD' << false;
    QTest::newRow("the character before the no-break space") << '\x9F' << false;
}

void TestRegole::spazi()
{
    QFETCH(char, carattere);
    QFETCH(bool, spazio);
    QCOMPARE(Spazio(carattere), spazio);
}

void TestRegole::testoDopoLaModifica_data()
{
    QTest::addColumn<QByteArray>("prima");
    // The edit takes `rimossi` characters out of `prima` from this index and puts `inserito`
    // there. With `rimossi` at 0 it is a plain insertion; with an empty `inserito` it is a plain
    // deletion.
    QTest::addColumn<int>("posizione");
    QTest::addColumn<int>("rimossi");
    QTest::addColumn<QByteArray>("inserito");
    QTest::addColumn<int>("base");
    QTest::addColumn<QByteArray>("dopo"); // the box's text, or `rifiutata`

    QTest::newRow("a digit at the end")
        << QByteArray("10") << 2 << 0 << QByteArray("1") << 2 << QByteArray("101");
    QTest::newRow("a digit in the middle")
        << QByteArray("11") << 1 << 0 << QByteArray("0") << 2 << QByteArray("101");
    QTest::newRow("a digit at the start")
        << QByteArray("23") << 0 << 0 << QByteArray("1") << 4 << QByteArray("123");
    // The 7 at index 1 goes and the 0 takes its place: "7" + "0" + "7" = "707".
    QTest::newRow("the selection replaced")
        << QByteArray("777") << 1 << 1 << QByteArray("0") << 8 << QByteArray("707");
    QTest::newRow("several digits over the whole text")
        << QByteArray("5") << 0 << 1 << QByteArray("2468") << 10 << QByteArray("2468");
    QTest::newRow("a deletion alone")
        << QByteArray("123") << 0 << 2 << QByteArray() << 10 << QByteArray("3");
    // An empty box is a valid result of a deletion, so it has to differ from a refusal. That is
    // why the function returns an optional and the table has a separate marker.
    QTest::newRow("the whole text deleted")
        << QByteArray("123") << 0 << 3 << QByteArray() << 10 << QByteArray();

    // The blanks at the start and end of what came in are left out.
    QTest::newRow("a space and a tab before, a line feed after")
        << QByteArray("1") << 1 << 0 << QByteArray(" \t5\n") << 10 << QByteArray("15");
    // The literal is split because a hexadecimal escape takes all the hex digits that follow:
    // unsplit, the 4 and the 2 would become part of it.
    QTest::newRow("a no-break space before, CR LF after") << QByteArray() << 0 << 0
                                                          << QByteArray("\xA0"
                                                                        "42\r\n")
                                                          << 10 << QByteArray("42");
    QTest::newRow("a vertical tab before, a form feed after")
        << QByteArray("0") << 0 << 1 << QByteArray("\v7\f") << 8 << QByteArray("7");
    // Trimming applies to what comes in: "  0 " becomes "0" and lands between the 1 and the 9.
    QTest::newRow("blanks around, in the middle of the text")
        << QByteArray("19") << 1 << 0 << QByteArray("  0 ") << 10 << QByteArray("109");
    // Only outer blanks are dropped. The inner one stays, is no digit, and the whole edit is
    // refused rather than joined into "10".
    QTest::newRow("a blank between digits")
        << QByteArray() << 0 << 0 << QByteArray("1 0") << 10 << rifiutata;
    // Trimming leaves nothing, yet this is not treated as a deletion: something was put in and it
    // held no digit.
    QTest::newRow("blanks alone") << QByteArray("5") << 1 << 0 << QByteArray(" \t") << 10
                                  << rifiutata;
    // Were this accepted, the selected 55 would vanish and leave the box empty.
    QTest::newRow("blanks alone over a selection")
        << QByteArray("55") << 0 << 2 << QByteArray("\xA0") << 10 << rifiutata;

    // The digits a base takes.
    QTest::newRow("1 in base 2") << QByteArray("1") << 1 << 0 << QByteArray("1") << 2
                                 << QByteArray("11");
    // The limit for digits is base - 1, so the same 2 that base 3 takes is refused here.
    QTest::newRow("2 in base 2") << QByteArray("1") << 1 << 0 << QByteArray("2") << 2 << rifiutata;
    QTest::newRow("8 in base 9") << QByteArray() << 0 << 0 << QByteArray("8") << 9
                                 << QByteArray("8");
    QTest::newRow("9 in base 9") << QByteArray() << 0 << 0 << QByteArray("9") << 9 << rifiutata;
    QTest::newRow("9 in base 10") << QByteArray() << 0 << 0 << QByteArray("9") << 10
                                  << QByteArray("9");
    QTest::newRow("a minus sign") << QByteArray() << 0 << 0 << QByteArray("-5") << 10 << rifiutata;
    QTest::newRow("a plus sign") << QByteArray() << 0 << 0 << QByteArray("+5") << 10 << rifiutata;
    QTest::newRow("a letter after digits")
        << QByteArray() << 0 << 0 << QByteArray("12a") << 10 << rifiutata;
    // Only digits of the box's own base count. A prefix is not interpreted, and the x alone is
    // enough for a refusal.
    QTest::newRow("hexadecimal") << QByteArray() << 0 << 0 << QByteArray("0x1F") << 10 << rifiutata;
    QTest::newRow("a superscript two")
        << QByteArray() << 0 << 0 << QByteArray("\xB2") << 10 << rifiutata;
    QTest::newRow("the character after 9")
        << QByteArray() << 0 << 0 << QByteArray(":") << 10 << rifiutata;
    QTest::newRow("the character before 0")
        << QByteArray() << 0 << 0 << QByteArray("/") << 10 << rifiutata;

    // The largest number, 2147483647.
    QTest::newRow("2147483647 pasted whole")
        << QByteArray() << 0 << 0 << QByteArray("2147483647") << 10 << QByteArray("2147483647");
    // One more than the largest number. It has the same ten digits in length, so counting
    // characters cannot tell the two apart.
    QTest::newRow("2147483648 pasted whole")
        << QByteArray() << 0 << 0 << QByteArray("2147483648") << 10 << rifiutata;
    QTest::newRow("the last digit of 2147483647")
        << QByteArray("214748364") << 9 << 0 << QByteArray("7") << 10 << QByteArray("2147483647");
    QTest::newRow("a last digit past 2147483647")
        << QByteArray("214748364") << 9 << 0 << QByteArray("8") << 10 << rifiutata;
    // The inserted 3 is small by itself, but the result would be 3147483647. The limit is applied
    // to the text after the edit, not to what was put in.
    QTest::newRow("a first digit past 2147483647")
        << QByteArray("147483647") << 0 << 0 << QByteArray("3") << 10 << rifiutata;
    QTest::newRow("31 ones in base 2")
        << QByteArray() << 0 << 0 << QByteArray(31, '1') << 2 << QByteArray(31, '1');
    // A 1 followed by 31 zeros is 2^31, the first value past the limit; the row above, 31 ones, is
    // 2^31 - 1.
    QTest::newRow("32 digits in base 2")
        << QByteArray() << 0 << 0 << QByteArray("1") + QByteArray(31, '0') << 2 << rifiutata;
    // Fourteen characters are accepted because the value, not the length, is limited; the zeros
    // stay in the text.
    QTest::newRow("leading zeros before 2147483647")
        << QByteArray("0000") << 4 << 0 << QByteArray("2147483647") << 10
        << QByteArray("00002147483647");
    // The starting text is already past the limit. Replacing the 9 at index 9 with 0 gives
    // 2147483640, so the edit passes: a limit applied to the old text, or before the removal,
    // would block it.
    QTest::newRow("a digit that replaces one past the largest")
        << QByteArray("2147483649") << 9 << 1 << QByteArray("0") << 10 << QByteArray("2147483640");
}

void TestRegole::testoDopoLaModifica()
{
    QFETCH(QByteArray, prima);
    QFETCH(int, posizione);
    QFETCH(int, rimossi);
    QFETCH(QByteArray, inserito);
    QFETCH(int, base);
    QFETCH(QByteArray, dopo);
    const std::optional<std::string> testo =
        TestoDopoLaModifica(prima.toStdString(), static_cast<std::size_t>(posizione),
                            static_cast<std::size_t>(rimossi), inserito.toStdString(), base);
    // An absent result is mapped to the marker, which holds characters that are no digits and so
    // cannot be confused with an accepted text, not even an empty one.
    QCOMPARE(testo ? QByteArray::fromStdString(*testo) : rifiutata, dopo);
}

void TestRegole::motivoDelRifiuto_data()
{
    // The reason is worked out from the incoming text and the base alone; the box's earlier text
    // is not an argument. A wrong character gives the sentence about digits, and digits valid in
    // the base give the one about size.
    QTest::addColumn<QByteArray>("inserito");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("motivo");
    // Base 2 has just two digits, so the sentence names both; from base 3 up it gives a range
    // ending at base - 1.
    QTest::newRow("2 in base 2") << QByteArray("2") << 2
                                 << "In base 2 si usano solo le cifre 0 e 1.";
    QTest::newRow("3 in base 3") << QByteArray("3") << 3
                                 << "In base 3 si usano solo le cifre da 0 a 2.";
    QTest::newRow("9 in base 8") << QByteArray("9") << 8
                                 << "In base 8 si usano solo le cifre da 0 a 7.";
    QTest::newRow("a minus sign in base 10")
        << QByteArray("-5") << 10 << "In base 10 si usano solo le cifre da 0 a 9.";
    // The inner blank survives trimming and counts as a wrong character, so the sentence is the
    // one about digits.
    QTest::newRow("a blank between digits in base 10")
        << QByteArray("1 0") << 10 << "In base 10 si usano solo le cifre da 0 a 9.";
    // With nothing left after trimming, the sentence about digits is chosen, not the one about
    // size.
    QTest::newRow("blanks alone in base 9")
        << QByteArray(" \t") << 9 << "In base 9 si usano solo le cifre da 0 a 8.";
    QTest::newRow("digits past the largest number")
        << QByteArray("3000000000") << 10 << "Il numero supererebbe 2147483647.";
    // The outer blanks must go before the reason is chosen. Otherwise the no-break space would
    // count as a wrong character and the sentence about digits would come out.
    QTest::newRow("digits past the largest number, with blanks around")
        << QByteArray("\xA0"
                      "3000000000\r\n")
        << 10 << "Il numero supererebbe 2147483647.";
    // 32 ones in base 2 are 2^32 - 1. Each is a valid digit, so only the size is left as a reason.
    QTest::newRow("ones past the largest number in base 2")
        << QByteArray(32, '1') << 2 << "Il numero supererebbe 2147483647.";
}

void TestRegole::motivoDelRifiuto()
{
    QFETCH(QByteArray, inserito);
    QFETCH(int, base);
    QFETCH(QString, motivo);
    QCOMPARE(QString::fromStdString(MotivoDelRifiuto(inserito.toStdString(), base)), motivo);
}

namespace {

// A window's writings as a row: base A, box A, base B, box B, decimal.
Scritture Vista(std::int32_t baseA, const char* a, std::int32_t baseB, const char* b,
                const char* decimale)
{
    // The members are filled by position, so the argument order follows the order of the fields in
    // Scritture.
    return {baseA, a, baseB, b, decimale};
}

} // namespace

void TestRegole::riepilogo_data()
{
    using T = UltimaAzione::Tipo;
    // The expected sentence depends on the difference between these two states: writings that are
    // the same in both, in the same base, are not said again.
    QTest::addColumn<Scritture>("detto"); // when the window last spoke
    QTest::addColumn<Scritture>("ora");
    QTest::addColumn<int>("tipo");
    // An int stands for the optional side, since a row needs a plain value; riepilogo turns it
    // back into a Lato or leaves it unset.
    QTest::addColumn<int>("lato");            // 0 none, 1 A, 2 B
    // What the user typed since the window last spoke, even if a later change of base has
    // rewritten the box. The summary leaves these numbers out.
    QTest::addColumn<QStringList>("scritti"); // numbers the user wrote, "base:text"
    QTest::addColumn<QString>("atteso");

    // 1010 in base 2 is 10, and 10 in base 3 is 101. The side that was typed in is not repeated.
    QTest::newRow("1010 typed in A: B in base 3, then the decimal")
        << Vista(2, "0", 3, "0", "0") << Vista(2, "1010", 3, "101", "10") << int(T::Modifica) << 1
        << QStringList{} << "Su base 3: 101. Su base 10: 10.";
    QTest::newRow("typed in B: A, then the decimal")
        << Vista(8, "0", 2, "0", "0") << Vista(8, "12", 2, "1010", "10") << int(T::Modifica) << 2
        << QStringList{} << "Su base 8: 12. Su base 10: 10.";
    // B shows the same digits in the same base as the number just typed, so saying it would repeat
    // the user's own text.
    QTest::newRow("typed in A, B in the same base: the decimal alone")
        << Vista(2, "0", 2, "0", "0") << Vista(2, "101", 2, "101", "5") << int(T::Modifica) << 1
        << QStringList{} << "Su base 10: 5.";
    // The decimal writing equals what was typed in A, so only B has something new.
    QTest::newRow("typed in base 10: B alone")
        << Vista(10, "0", 2, "0", "0") << Vista(10, "7", 2, "111", "7") << int(T::Modifica) << 1
        << QStringList{} << "Su base 2: 111.";
    QTest::newRow("B in base 10 is the decimal: said once")
        << Vista(2, "0", 10, "0", "0") << Vista(2, "111", 10, "7", "7") << int(T::Modifica) << 1
        << QStringList{} << "Su base 10: 7.";
    QTest::newRow("both in base 10: nothing the user did not write")
        << Vista(10, "0", 10, "0", "0") << Vista(10, "7", 10, "7", "7") << int(T::Modifica) << 1
        << QStringList{} << "";
    // The value is still 10, so the decimal and A are as last said and stay silent; only B is
    // written anew.
    QTest::newRow("B's base up to 3: its new number alone")
        << Vista(2, "1010", 2, "1010", "10") << Vista(2, "1010", 3, "101", "10") << int(T::Base)
        << 2 << QStringList{} << "Su base 3: 101.";
    // The decimal text did not change, but A now shows a new writing. It has the same words as the
    // decimal, so they are said once.
    QTest::newRow("A's base to 10: its number, the decimal's words once")
        << Vista(2, "101", 2, "101", "5") << Vista(10, "5", 2, "101", "5") << int(T::Base) << 1
        << QStringList{} << "Su base 10: 5.";
    // No typed number is recorded, so A's 1010 is news too. The side whose base changed comes
    // first, then the other side, then the decimal.
    QTest::newRow("stepped, then a base changed before the pause")
        << Vista(2, "0", 2, "0", "0") << Vista(2, "1010", 3, "101", "10") << int(T::Base) << 2
        << QStringList{} << "Su base 3: 101. Su base 2: 1010. Su base 10: 10.";
    // Same states and action as the row above; the only difference is the recorded "2:1010", which
    // silences A because the user wrote that number.
    QTest::newRow("typed in A, then B's base changed before the pause")
        << Vista(2, "0", 2, "0", "0") << Vista(2, "1010", 3, "101", "10") << int(T::Base) << 2
        << QStringList{"2:1010"} << "Su base 3: 101. Su base 10: 10.";
    // The user typed 1010 in A, then A went to base 3. B now shows that same number in base 2, and
    // it is left out although it sits in the other box: the match is on base and digits, not on
    // the side.
    QTest::newRow("typed in A, then A's base changed before the pause")
        << Vista(2, "0", 2, "0", "0") << Vista(3, "101", 2, "1010", "10") << int(T::Base) << 1
        << QStringList{"2:1010"} << "Su base 3: 101. Su base 10: 10.";
    // From 5 to 6: 12 becomes 20 in base 3, and 101 becomes 110 in base 2. The focused box's
    // number comes first without its base, then the other box, then the decimal.
    QTest::newRow("a step with the focus in A: its number first, bare")
        << Vista(3, "12", 2, "101", "5") << Vista(3, "20", 2, "110", "6") << int(T::Passo) << 1
        << QStringList{} << "20. Su base 2: 110. Su base 10: 6.";
    QTest::newRow("a step with the focus in B")
        << Vista(3, "12", 2, "101", "5") << Vista(3, "20", 2, "110", "6") << int(T::Passo) << 2
        << QStringList{} << "110. Su base 3: 20. Su base 10: 6.";
    // B repeats A's number in the same base, so after the bare 110 only the decimal remains.
    QTest::newRow("a step, both boxes in one base")
        << Vista(2, "101", 2, "101", "5") << Vista(2, "110", 2, "110", "6") << int(T::Passo) << 1
        << QStringList{} << "110. Su base 10: 6.";
    // Without a focused box no number can stand bare, so each one is said with its base, A before
    // B.
    QTest::newRow("a step with no box focused: every writing")
        << Vista(3, "12", 2, "101", "5") << Vista(3, "20", 2, "110", "6") << int(T::Passo) << 0
        << QStringList{} << "Su base 3: 20. Su base 2: 110. Su base 10: 6.";
    // An action alone is not enough: if the writings are those last said, the result is an empty
    // text.
    QTest::newRow("back where it was last said: nothing")
        << Vista(2, "101", 3, "12", "5") << Vista(2, "101", 3, "12", "5") << int(T::Modifica) << 1
        << QStringList{} << "";
}

void TestRegole::riepilogo()
{
    QFETCH(Scritture, detto);
    QFETCH(Scritture, ora);
    QFETCH(int, tipo);
    QFETCH(int, lato);
    QFETCH(QStringList, scritti);
    QFETCH(QString, atteso);
    std::vector<NumeroInBase> numeriScritti;
    // The part before the first colon is the base, everything after it the digits.
    for (const QString& scritto : scritti)
        numeriScritti.emplace_back(scritto.section(u':', 0, 0).toInt(),
                                   scritto.section(u':', 1).toStdString());
    // The side starts unset and is filled only for 1 or 2, so 0 reaches Riepilogo as "no box" and
    // not as one of the two sides.
    UltimaAzione azione{static_cast<UltimaAzione::Tipo>(tipo), std::nullopt};
    if (lato != 0)
        azione.lato = lato == 1 ? Lato::A : Lato::B;
    QCOMPARE(QString::fromStdString(Riepilogo(detto, ora, azione, numeriScritti)), atteso);
}

void TestRegole::posizioneDentro_data()
{
    // `cornice` holds the frame's wanted place and its size. Only the place can change; the
    // expected point is its top-left corner.
    QTest::addColumn<QRect>("cornice");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("posizione");
    const QRect area(0, 0, 640, 480);
    QTest::newRow("inside") << QRect(321, 169, 465, 270) << QRect(0, 0, 1024, 768)
                            << QPoint(321, 169);
    // 175 + 465 = 640 and 210 + 270 = 480, so the frame ends exactly at the area's edges and must
    // not move.
    QTest::newRow("touching the right and bottom edges")
        << QRect(175, 210, 465, 270) << area << QPoint(175, 210);
    QTest::newRow("one pixel past the right and bottom edges")
        << QRect(176, 211, 465, 270) << area << QPoint(175, 210);
    // Only x changes, to 640 - 465 = 175; y is already inside. The two axes are handled
    // independently.
    QTest::newRow("past the right edge") << QRect(321, 169, 465, 270) << area << QPoint(175, 169);
    QTest::newRow("past the bottom edge") << QRect(100, 300, 465, 270) << area << QPoint(100, 210);
    QTest::newRow("past the top-left corner") << QRect(-20, -5, 465, 270) << area << QPoint(0, 0);
    QTest::newRow("past both far edges") << QRect(321, 300, 465, 270) << area << QPoint(175, 210);
    QTest::newRow("as wide as the area") << QRect(30, 10, 640, 270) << area << QPoint(0, 10);
    // Lining up the right edges would give 640 - 700 = -60. When the frame cannot fit, the left
    // edge wins and x is 0, so the overflow is on the right.
    QTest::newRow("wider than the area") << QRect(321, 10, 700, 270) << area << QPoint(0, 10);
    QTest::newRow("taller than the area") << QRect(50, 169, 465, 500) << area << QPoint(50, 0);
    QTest::newRow("larger than the area") << QRect(321, 169, 700, 500) << area << QPoint(0, 0);
    // The near limit is the area's own left edge, 200, not 0.
    QTest::newRow("an area not at the origin, past its left edge")
        << QRect(100, 169, 465, 270) << QRect(200, 30, 1000, 700) << QPoint(200, 169);
    // The far limits include the area's origin: 200 + 1000 - 465 = 735 and 30 + 700 - 270 = 460.
    QTest::newRow("an area not at the origin, past its far edges")
        << QRect(900, 600, 465, 270) << QRect(200, 30, 1000, 700) << QPoint(735, 460);
    // 465 exceeds 400 and 270 exceeds 200, so on both axes the frame starts at the area's origin.
    QTest::newRow("larger than an area not at the origin")
        << QRect(321, 169, 465, 270) << QRect(200, 30, 400, 200) << QPoint(200, 30);
}

void TestRegole::posizioneDentro()
{
    QFETCH(QRect, cornice);
    QFETCH(QRect, area);
    QFETCH(QPoint, posizione);
    QCOMPARE(PosizioneDentro(cornice, area), posizione);
}

void TestRegole::dimensioneDentro_data()
{
    QTest::addColumn<QSize>("voluta");
    // The width and height the frame adds in total around the contents, not the thickness of one
    // side.
    QTest::addColumn<QSize>("bordi");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("dimensione");
    const QRect area(0, 0, 640, 480);
    QTest::newRow("fits") << QSize(457, 243) << QSize(8, 27) << area << QSize(457, 243);
    // 632 + 8 = 640 and 453 + 27 = 480: the largest contents that pass unchanged, so the limit
    // itself is allowed.
    QTest::newRow("frame just fills the area")
        << QSize(632, 453) << QSize(8, 27) << area << QSize(632, 453);
    QTest::newRow("one pixel wider and taller than the area")
        << QSize(633, 454) << QSize(8, 27) << area << QSize(632, 453);
    // 640 - 8 = 632 cuts the width, while the height keeps its 243: no proportion is kept between
    // the two.
    QTest::newRow("wider than the area")
        << QSize(914, 243) << QSize(8, 27) << area << QSize(632, 243);
    QTest::newRow("taller than the area")
        << QSize(457, 486) << QSize(8, 27) << area << QSize(457, 453);
    // 320 - 2 = 318 and 240 - 2 = 238. The area's position, 100 and 50, plays no part in the size.
    QTest::newRow("larger than the area")
        << QSize(914, 486) << QSize(2, 2) << QRect(100, 50, 320, 240) << QSize(318, 238);
    // With borders of zero the contents may take the whole area. The result is right only until
    // the real borders are known.
    QTest::newRow("frame not yet known")
        << QSize(914, 486) << QSize(0, 0) << area << QSize(640, 480);
}

void TestRegole::dimensioneDentro()
{
    QFETCH(QSize, voluta);
    QFETCH(QSize, bordi);
    QFETCH(QRect, area);
    QFETCH(QSize, dimensione);
    QCOMPARE(DimensioneDentro(voluta, bordi, area), dimensione);
}

void TestRegole::risposte_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("primaRiga");
    // An exact count is asked of the version only. The usage can gain lines without a change here,
    // as long as it has more than three.
    QTest::addColumn<int>("righe"); // 0: several
    QTest::newRow("--version") << QStringList{"ruotacifre", "--version"} << versione.trimmed() << 1;
    QTest::newRow("--help") << QStringList{"ruotacifre", "--help"} << primaRigaDellUso << 0;
    QTest::newRow("-h") << QStringList{"ruotacifre", "-h"} << primaRigaDellUso << 0;
    // The second argument does not turn the answer into the version, nor does it cause an error.
    QTest::newRow("-h, then more")
        << QStringList{"ruotacifre", "-h", "--version"} << primaRigaDellUso << 0;
    // Only the first argument is read.
    QTest::newRow("--version, then more")
        << QStringList{"ruotacifre", "--version", "--help", "x"} << versione.trimmed() << 1;
    QTest::newRow("--help, then more")
        << QStringList{"ruotacifre", "--help", "--version"} << primaRigaDellUso << 0;
    // The version line starts with a fixed name, not with the path in the first element.
    QTest::newRow("started by another path")
        << QStringList{"/usr/bin/ruotacifre", "--version"} << versione.trimmed() << 1;
}

void TestRegole::risposte()
{
    QFETCH(QStringList, argomenti);
    QFETCH(QString, primaRiga);
    QFETCH(int, righe);
    const Risposta risposta = RispostaA(argomenti);
    // Must come before the next line reads the value: QVERIFY leaves the slot on failure, so an
    // empty optional is never dereferenced there.
    QVERIFY(risposta.codice.has_value());
    QCOMPARE(*risposta.codice, 0);
    QCOMPARE(QString::fromStdString(risposta.errori), QString());
    const QString scritto = QString::fromStdString(risposta.scritto);
    QVERIFY2(scritto.endsWith(u'\n'), qPrintable(scritto));
    // The last line break is cut off first; otherwise split would add an empty string at the end
    // and the count of lines would be one too high.
    const QStringList scritte = scritto.chopped(1).split(u'\n');
    QCOMPARE(scritte.front(), primaRiga);
    if (righe > 0) {
        QCOMPARE(scritte.size(), righe);
    } else {
        // The usage names both options and where the manual is.
        QVERIFY(scritte.size() > 3);
        // The line break and the two blanks in front tie the match to the start of an indented
        // line, so a mention elsewhere, as in the first line, does not count.
        QVERIFY(scritto.contains(QLatin1String("\n  --help, -h ")));
        QVERIFY(scritto.contains(QLatin1String("\n  --version ")));
        // Qt's own options are named too.
        for (const char* opzione : {"-style", "-stylesheet", "-platform", "-reverse"})
            QVERIFY2(scritto.contains(QLatin1String(opzione)), opzione);
        QVERIFY(scritto.contains(QLatin1String("man ruotacifre")));
    }
}

void TestRegole::nessunaRisposta_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::newRow("no argument") << QStringList{"ruotacifre"};
    // The first element is the program's name and is not read as an option, whatever it says.
    QTest::newRow("the program itself called --help") << QStringList{"--help"};
    QTest::newRow("-H") << QStringList{"ruotacifre", "-H"};
    QTest::newRow("-hh") << QStringList{"ruotacifre", "-hh"};
    // Just the first argument after the name is looked at, so an option in second place has no
    // effect.
    QTest::newRow("-h second") << QStringList{"ruotacifre", "x", "-h"};
    QTest::newRow("-version") << QStringList{"ruotacifre", "-version"};
    QTest::newRow("--HELP") << QStringList{"ruotacifre", "--HELP"};
    QTest::newRow("--Version") << QStringList{"ruotacifre", "--Version"};
    // Options match as whole texts: no prefix, no value after an equals sign, no change of case
    // and no trimming, as the rows around this one show.
    QTest::newRow("--help=") << QStringList{"ruotacifre", "--help="};
    QTest::newRow("--versione") << QStringList{"ruotacifre", "--versione"};
    QTest::newRow("--help with a trailing blank") << QStringList{"ruotacifre", "--help "};
    QTest::newRow("--version with a leading blank") << QStringList{"ruotacifre", " --version"};
    QTest::newRow("--") << QStringList{"ruotacifre", "--"};
    // An argument is present but empty, which must be handled like any unknown text.
    QTest::newRow("an empty argument") << QStringList{"ruotacifre", ""};
    QTest::newRow("--help second") << QStringList{"ruotacifre", "x", "--help"};
    QTest::newRow("--version after --") << QStringList{"ruotacifre", "--", "--version"};
    // Arguments meant for Qt get no answer and no complaint, so they remain available to Qt.
    QTest::newRow("Qt's own -platform") << QStringList{"ruotacifre", "-platform", "offscreen"};
}

void TestRegole::nessunaRisposta()
{
    QFETCH(QStringList, argomenti);
    const Risposta risposta = RispostaA(argomenti);
    QVERIFY2(!risposta.codice.has_value(), qPrintable(QString::number(*risposta.codice)));
    // Without an answer the unit must also be silent on both streams.
    QCOMPARE(QString::fromStdString(risposta.scritto), QString());
    QCOMPARE(QString::fromStdString(risposta.errori), QString());
}

void TestRegole::rispostaNonScritta_data()
{
    QTest::addColumn<QString>("opzione");
    QTest::addColumn<bool>("soloAlloSvuotamento");
    // Each option is paired with both kinds of failure, since an output can refuse at the first
    // write or only when the text is passed on.
    for (const char* opzione : {"--help", "-h", "--version"}) {
        QTest::addRow("%s, every write refused", opzione) << opzione << false;
        // The answer fits the buffer: only the flush can tell.
        QTest::addRow("%s, refused at the flush", opzione) << opzione << true;
    }
}

void TestRegole::rispostaNonScritta()
{
    QFETCH(QString, opzione);
    QFETCH(bool, soloAlloSvuotamento);
    // Declared before the stream that may point to it, so it is destroyed after it.
    UscitaPiena piena;
    // A stream built on a null buffer starts with badbit set, so every write is refused. With the
    // other buffer the writes succeed, and a unit that did not flush and then check the stream
    // would report success.
    std::ostream uscita(soloAlloSvuotamento ? &piena : nullptr);
    std::ostringstream errori;
    const QByteArray testo = opzione.toUtf8();
    const char* argv[] = {"ruotacifre", testo.constData(), nullptr};
    // 2 counts the name and the option; the closing null pointer is left out.
    const std::optional<int> codice = RispostaAllaRigaDiComando(2, argv, uscita, errori);
    QVERIFY(codice.has_value());
    // A failed output changes the exit code from 0 to 1 and is reported on the other stream, which
    // still works.
    QCOMPARE(*codice, 1);
    QCOMPARE(QString::fromStdString(errori.str()), nonScritta);
}

void TestRegole::messaggioSenzaSchermo_data()
{
    QTest::addColumn<QString>("programma");
    // May be a single plugin name, a name with options after a colon, or a list separated by
    // semicolons, as in QT_QPA_PLATFORM.
    QTest::addColumn<QString>("piattaforma"); // empty: Qt's default
    QTest::addColumn<QString>("display");     // empty: unset
    QTest::addColumn<QString>("wayland");     // empty: unset
    QTest::addColumn<QString>("messaggio");

    const QString nessuno = QStringLiteral("ruotacifre: nessuno schermo su cui aprire la finestra: "
                                           "né DISPLAY né WAYLAND_DISPLAY sono impostate.\n");
    // Both values go in through one call to arg, which replaces the two markers together: a
    // percent sign inside the first value cannot be taken for a marker.
    const auto schermo = [](const char* display, const char* wayland) {
        return QStringLiteral("ruotacifre: impossibile aprire lo schermo (%1, %2).\n")
            .arg(QLatin1String(display), QLatin1String(wayland));
    };
    // For platforms that do not rely on the two variables: the sentence names the platform text
    // and leaves the variables out.
    const auto piattaforma = [](const char* nome) {
        return QStringLiteral("ruotacifre: impossibile avviare la piattaforma grafica «%1».\n")
            .arg(QLatin1String(nome));
    };
    // With no platform named, the message is about the display, since Qt's default is expected to
    // need one here.
    QTest::newRow("Qt's default, neither variable") << "ruotacifre"
                                                    << ""
                                                    << ""
                                                    << "" << nessuno;
    QTest::newRow("Qt's default, DISPLAY alone")
        << "ruotacifre"
        << ""
        << ":65000"
        << "" << schermo("DISPLAY=:65000", "WAYLAND_DISPLAY non impostata");
    QTest::newRow("Qt's default, WAYLAND_DISPLAY alone")
        << "ruotacifre"
        << ""
        << ""
        << "wayland-0" << schermo("DISPLAY non impostata", "WAYLAND_DISPLAY=wayland-0");
    QTest::newRow("Qt's default, both")
        << "ruotacifre"
        << ""
        << ":1"
        << "wayland-1" << schermo("DISPLAY=:1", "WAYLAND_DISPLAY=wayland-1");
    QTest::newRow("xcb, neither variable") << "ruotacifre"
                                           << "xcb"
                                           << ""
                                           << "" << nessuno;
    // Both variables are reported even though xcb uses DISPLAY alone, so the sentence is the same
    // as for Qt's default.
    QTest::newRow("xcb, DISPLAY alone")
        << "ruotacifre"
        << "xcb"
        << ":2"
        << "" << schermo("DISPLAY=:2", "WAYLAND_DISPLAY non impostata");
    // What follows the colon belongs to the plugin. The name must be cut there before it is
    // compared, or this would count as an unknown platform.
    QTest::newRow("xcb with its own options, DISPLAY alone")
        << "ruotacifre"
        << "xcb:nocompositor"
        << ":2"
        << "" << schermo("DISPLAY=:2", "WAYLAND_DISPLAY non impostata");
    QTest::newRow("wayland, neither variable") << "ruotacifre"
                                               << "wayland"
                                               << ""
                                               << "" << nessuno;
    QTest::newRow("wayland, WAYLAND_DISPLAY alone")
        << "ruotacifre"
        << "wayland"
        << ""
        << "wayland-0" << schermo("DISPLAY non impostata", "WAYLAND_DISPLAY=wayland-0");
    // This variant depends on the same display as plain wayland and gets the same words; an exact
    // match on "wayland" alone would miss it.
    QTest::newRow("wayland-egl, WAYLAND_DISPLAY alone")
        << "ruotacifre"
        << "wayland-egl"
        << ""
        << "wayland-0" << schermo("DISPLAY non impostata", "WAYLAND_DISPLAY=wayland-0");
    QTest::newRow("wayland-egl, neither variable") << "ruotacifre"
                                                   << "wayland-egl"
                                                   << ""
                                                   << "" << nessuno;
    // The whole list is one text with semicolons, so it has to be split before the names are
    // compared.
    QTest::newRow("wayland, then xcb, DISPLAY alone")
        << "ruotacifre"
        << "wayland;xcb"
        << ":0"
        << "" << schermo("DISPLAY=:0", "WAYLAND_DISPLAY non impostata");
    // One platform that needs a display is enough, wherever it stands in the list; looking at the
    // first name alone would give the other sentence.
    QTest::newRow("a list with a display's platform last") << "ruotacifre"
                                                           << "minimal;wayland"
                                                           << ""
                                                           << "" << nessuno;
    // DISPLAY is set, but offscreen does not use it, so the variable is not mentioned.
    QTest::newRow("offscreen, with a DISPLAY") << "ruotacifre"
                                               << "offscreen"
                                               << ":0"
                                               << "" << piattaforma("offscreen");
    QTest::newRow("eglfs, with both") << "ruotacifre"
                                      << "eglfs"
                                      << ":0"
                                      << "wayland-0" << piattaforma("eglfs");
    // Both variables are unset, yet the sentence is about the platform: its name is considered
    // before the variables are.
    QTest::newRow("no such plugin") << "ruotacifre"
                                    << "ruotacifre-nessuna"
                                    << ""
                                    << "" << piattaforma("ruotacifre-nessuna");
    // The name at the start of the line comes from the argument, unlike the fixed one in the
    // version.
    QTest::newRow("another program's name")
        << "avvio_guasto"
        << ""
        << ""
        << ""
        << QStringLiteral("avvio_guasto: nessuno schermo su cui aprire la finestra: "
                          "né DISPLAY né WAYLAND_DISPLAY sono impostate.\n");
}

void TestRegole::messaggioSenzaSchermo()
{
    QFETCH(QString, programma);
    QFETCH(QString, piattaforma);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, messaggio);
    // The variables arrive as arguments instead of being read from the environment, so the rows
    // give the same result on any machine.
    const std::string testo =
        MessaggioSenzaSchermo(programma.toStdString(), piattaforma.toStdString(),
                              display.toStdString(), wayland.toStdString());
    QCOMPARE(QString::fromStdString(testo), messaggio);
}

// Runs the slots with a QCoreApplication, which loads no platform plugin; tests that create
// widgets would need another main.
QTEST_GUILESS_MAIN(TestRegole)
#include "tst_regole.moc"
