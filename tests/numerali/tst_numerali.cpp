// The numeral routines: writing a number in a base, reading a text back, powers.
#include "numerali.h"

#include <QTest>
#include <charconv>
#include <stdexcept>

// Checks the conversions between integers and their digits in bases 2 to 10, and integer powers,
// against tables and against std::to_chars. Qt Test pairs a slot with the slot of the same name
// ending in _data: the latter fills rows, and the test slot runs once per row and reads it with
// QFETCH. No state passes from one test to another. Texts that are not plain numerals have exact
// expected values too, so a change in how they are read shows up here. The last two slots have no
// table: one sends many values through all three conversions, the other reads million-character
// texts.
class TestNumerali : public QObject {
    Q_OBJECT
private slots:
    void convertiInBase_data();
    void convertiInBase();
    void convertiInBaseRifiutaBasiFuoriCampo_data();
    void convertiInBaseRifiutaBasiFuoriCampo();
    void potenza_data();
    void potenza();
    void valoreInBase_data();
    void valoreInBase();
    void valoreEsatto_data();
    void valoreEsatto();
    void andataERitorno();
    void testiLunghissimi();
};

using Intero = std::int32_t;
// Lets std::string be a column type. Texts stay raw bytes this way, so a row can hold 0xFF or an
// embedded NUL.
Q_DECLARE_METATYPE(std::string)

void TestNumerali::convertiInBase_data()
{
    // Column names and types must match the QFETCH lines of the test slot, and each row must
    // stream its values in this order. A string literal streamed into a row becomes a QString.
    QTest::addColumn<Intero>("numero");
    QTest::addColumn<Intero>("base");
    QTest::addColumn<QString>("atteso");
    // Zero must still give one digit: a loop that divides until nothing is left would write an
    // empty text.
    for (int base = 2; base <= 10; ++base)
        QTest::addRow("zero in base %d", base) << 0 << base << "0";
    QTest::newRow("5 in base 2") << 5 << 2 << "101";
    // 7*4096 + 6*512 + 4*64 = 28672 + 3072 + 256 = 32000.
    QTest::newRow("32000 in base 8") << 32000 << 8 << "76400";
    QTest::newRow("32000 in base 2") << 32000 << 2 << "111110100000000";
    QTest::newRow("32000 in base 3") << 32000 << 3 << "1121220012";
    QTest::newRow("9 in base 9") << 9 << 9 << "10";
    QTest::newRow("32000 in base 10") << 32000 << 10 << "32000";
    QTest::newRow("largest in base 2") << INT32_MAX << 2 << QString(31, u'1');
    QTest::newRow("largest in base 8") << INT32_MAX << 8 << "17777777777";
    QTest::newRow("largest in base 10") << INT32_MAX << 10 << "2147483647";
    QTest::newRow("-1 in base 10") << -1 << 10 << "-1";
    // The smallest number has no positive counterpart in 32 bits, so its digits cannot come from
    // simply changing its sign in Intero.
    QTest::newRow("smallest in base 10") << INT32_MIN << 10 << "-2147483648";
    QTest::newRow("-5 in base 2") << -5 << 2 << "-101";
    QTest::newRow("smallest in base 2") << INT32_MIN << 2 << "-1" + QString(31, u'0');
    QTest::newRow("-80 in base 9") << -80 << 9 << "-88";
}

void TestNumerali::convertiInBase()
{
    QFETCH(Intero, numero);
    QFETCH(Intero, base);
    QFETCH(QString, atteso);
    QCOMPARE(QString::fromStdString(ConvertiInBase(numero, base)), atteso);
}

void TestNumerali::convertiInBaseRifiutaBasiFuoriCampo_data()
{
    QTest::addColumn<Intero>("base");
    // 1 and 11 sit just outside the accepted range of 2 to 10; the extremes and the negative
    // values cover the rest.
    for (Intero base : {INT32_MIN, -1, 0, 1, 11, 16, INT32_MAX})
        QTest::addRow("base %d", base) << base;
}

void TestNumerali::convertiInBaseRifiutaBasiFuoriCampo()
{
    QFETCH(Intero, base);
    // The macro checks the exception's type only, so the call is repeated below to compare the
    // message, which must name the refused base.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ConvertiInBase(5, base));
    try {
        ConvertiInBase(5, base);
    } catch (const std::invalid_argument& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Base non valida: %1").arg(base));
    }
}

void TestNumerali::potenza_data()
{
    QTest::addColumn<Intero>("base");
    QTest::addColumn<Intero>("esponente");
    QTest::addColumn<Intero>("attesa");
    // An exponent of zero or less gives 1 whatever the base, so even 0^-3 is 1 and no fraction is
    // rounded.
    for (Intero base : {0, 2, 10, -7})
        for (Intero esponente : {0, -3, INT32_MIN})
            QTest::addRow("%d^%d", base, esponente) << base << esponente << 1;
    QTest::newRow("2^10") << 2 << 10 << 1024;
    QTest::newRow("2^31") << 2 << 31 << INT32_MIN;
    QTest::newRow("2^32") << 2 << 32 << 0;
    // Results are kept modulo 2^32: 10000000000 - 2*4294967296 = 1410065408.
    QTest::newRow("10^10") << 10 << 10 << 1410065408;
    QTest::newRow("-2^3") << -2 << 3 << -8;
    QTest::newRow("0^5") << 0 << 5 << 0;
    QTest::newRow("3^20") << 3 << 20 << static_cast<Intero>(3486784401u);
    // 3 has order 2^30 modulo 2^32, so 3^(2^31 - 1) = 3^(2^30 - 1) = 3^-1 modulo 2^32.
    QTest::newRow("3^2147483647") << 3 << INT32_MAX << static_cast<Intero>(0xAAAAAAABu);
    QTest::newRow("-1^2147483647") << -1 << INT32_MAX << -1;
}

void TestNumerali::potenza()
{
    QFETCH(Intero, base);
    QFETCH(Intero, esponente);
    QFETCH(Intero, attesa);
    QCOMPARE(Potenza(base, esponente), attesa);
}

void TestNumerali::valoreInBase_data()
{
    QTest::addColumn<std::string>("testo");
    QTest::addColumn<Intero>("base");
    QTest::addColumn<Intero>("atteso");
    for (int base = 2; base <= 10; ++base)
        QTest::addRow("\"0\" in base %d", base) << std::string("0") << base << 0;
    QTest::newRow("101 in base 2") << std::string("101") << 2 << 5;
    QTest::newRow("0101 in base 2") << std::string("0101") << 2 << 5;
    QTest::newRow("76400 in base 8") << std::string("76400") << 8 << 32000;
    // Digits are not checked against the base: 1*2 + 9 = 11.
    QTest::newRow("19 in base 2") << std::string("19") << 2 << 11;
    QTest::newRow("largest in base 10") << std::string("2147483647") << 10 << INT32_MAX;
    QTest::newRow("2^31 wraps") << std::string("2147483648") << 10 << INT32_MIN;
    QTest::newRow("2^32 wraps to 0") << std::string("4294967296") << 10 << 0;
    // 99999999999 - 23*4294967296 = 1215752191.
    QTest::newRow("99999999999 wraps") << std::string("99999999999") << 10 << 1215752191;
    QTest::newRow("2^31 in base 2") << "1" + std::string(31, '0') << 2 << INT32_MIN;
    QTest::newRow("2^32 in base 2") << "1" + std::string(32, '0') << 2 << 0;
    QTest::newRow("units slash") << std::string("1/") << 10 << 9;
    // Left of the units, a character minus '0' counts as an unsigned byte: '/' gives -1, hence
    // 255, and 255*10 + 1 = 2551. In the units the difference keeps its sign, so "1/" is 10 - 1 =
    // 9.
    QTest::newRow("tens slash") << std::string("/1") << 10 << 2551;
    QTest::newRow("letter") << std::string("a0") << 10 << 490;
    QTest::newRow("minus sign") << std::string("-5") << 10 << 2535;
    QTest::newRow("lone units slash") << std::string("/") << 10 << -1;
    QTest::newRow("character 255 in units") << std::string("\xff") << 10 << 207;
    // The explicit length keeps the NUL from ending the string, and the split literal keeps the 1
    // out of the octal escape.
    QTest::newRow("NUL in tens") << std::string("\0"
                                                "1",
                                                2)
                                 << 10 << 2081;
    QTest::newRow("empty text") << std::string() << 10 << 0;
    QTest::newRow("base 1 sums digits") << std::string("1234") << 1 << 10;
    QTest::newRow("base 0 keeps units") << std::string("987") << 0 << 7;
    // The weights are 4, -2 and 1, which add up to 3.
    QTest::newRow("base -2") << std::string("111") << -2 << 3;
}

void TestNumerali::valoreInBase()
{
    QFETCH(std::string, testo);
    QFETCH(Intero, base);
    QFETCH(Intero, atteso);
    QCOMPARE(ValoreInBase(testo, base), atteso);
}

void TestNumerali::valoreEsatto_data()
{
    QTest::addColumn<std::string>("testo");
    QTest::addColumn<Intero>("base");
    QTest::addColumn<qint64>("atteso");
    QTest::newRow("101 in base 2") << std::string("101") << 2 << qint64{5};
    QTest::newRow("largest") << std::string("2147483647") << 10 << qint64{INT32_MAX};
    QTest::newRow("one more") << std::string("2147483648") << 10 << qint64{ValoreOltreIlMassimo};
    QTest::newRow("2^32") << std::string("4294967296") << 10 << qint64{ValoreOltreIlMassimo};
    // Leading zeros must not count as overflow, however large the weight of their place.
    QTest::newRow("long zeros") << std::string(100, '0') + "7" << 8 << qint64{7};
    QTest::newRow("31 ones") << std::string(31, '1') << 2 << qint64{INT32_MAX};
    QTest::newRow("32 ones") << std::string(32, '1') << 2 << qint64{ValoreOltreIlMassimo};
    QTest::newRow("tens slash counts 255") << std::string("/1") << 10 << qint64{2551};
    // ValoreInBase gives -1 for this same text; the exact reading has no negative results.
    QTest::newRow("negative units clamps to 0") << std::string("/") << 10 << qint64{0};
    QTest::newRow("empty") << std::string() << 10 << qint64{0};
    QTest::newRow("huge digit far left")
        << "\xff" + std::string(40, '0') << 10 << qint64{ValoreOltreIlMassimo};
}

void TestNumerali::valoreEsatto()
{
    QFETCH(std::string, testo);
    QFETCH(Intero, base);
    QFETCH(qint64, atteso);
    QCOMPARE(qint64{ValoreEsatto(testo, base)}, atteso);
}

void TestNumerali::andataERitorno()
{
    // A spread over the whole range: small numbers, powers of every base and
    // their neighbours, and a stride through the rest.
    std::vector<Intero> numeri;
    for (Intero n = 0; n < 2000; ++n)
        numeri.push_back(n);
    // The 64-bit counter can step past INT32_MAX and end the loop; a 32-bit one would overflow
    // first.
    for (std::int64_t n = 2000; n <= INT32_MAX; n += 999'983)
        numeri.push_back(static_cast<Intero>(n));
    for (std::int64_t base = 2; base <= 10; ++base)
        for (std::int64_t p = base; p <= INT32_MAX; p *= base)
            for (std::int64_t n : {p - 1, p, p + 1})
                if (n <= INT32_MAX)
                    numeri.push_back(static_cast<Intero>(n));
    // Neither the stride nor the powers land on the largest number, so it is added by hand.
    numeri.push_back(INT32_MAX);

    for (Intero base = 2; base <= 10; ++base) {
        for (const Intero n : numeri) {
            const std::string scritto = ConvertiInBase(n, base);
            // The longest text here is 31 binary digits. std::to_chars writes no terminating NUL,
            // so the returned end pointer bounds the string below.
            char riferimento[40];
            const auto fine =
                std::to_chars(riferimento, riferimento + sizeof riferimento, n, base).ptr;
            // The outside reference matters: a round trip alone would pass if writing and reading
            // shared the same mistake.
            QCOMPARE(scritto, std::string(riferimento, fine));
            QCOMPARE(ValoreInBase(scritto, base), n);
            QCOMPARE(ValoreEsatto(scritto, base), qint64{n});
        }
    }
}

void TestNumerali::testiLunghissimi()
{
    // A million characters read in linear time; the wrapped and the exact
    // reading agree with their definitions.
    const std::string milione(1'000'000, '9');
    QCOMPARE(ValoreEsatto(milione, 10), qint64{ValoreOltreIlMassimo});
    // 10^k - 1 modulo 2^32 for k = 10^6: 10^(10^6) is divisible by 2^32.
    QCOMPARE(ValoreInBase(milione, 10), -1);
    // The 1 is in the units, so the value is 1 only if the zeros before it add nothing, whatever
    // their weight.
    const std::string zeri = std::string(999'999, '0') + "1";
    QCOMPARE(ValoreInBase(zeri, 2), 1);
    QCOMPARE(ValoreEsatto(zeri, 2), qint64{1});
}

QTEST_APPLESS_MAIN(TestNumerali)
#include "tst_numerali.moc"
