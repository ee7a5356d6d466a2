/*
 * Supplies the fixed tables for showing and editing a clock's parameters and status counters. Each
 * table is a function-local static built on the first call and returned by reference. The label
 * list is indexed by parameter number minus one. The pick lists and status names are keyed by
 * parameter or counter number. NetSpeedNames pairs position by position with NetSpeedValues. It
 * also provides a strict integer parser, with TextoAEntero as the form that raises instead of
 * returning false.
 */
#include "clock/parametrosreloj.h"

#include "common/errores.h"

#include <limits>

const QStringList& DeviceInfoLabels()
{
    // The trailing comments give each label's parameter number. Its position in the list is that
    // number minus one, so parameter 29 is at index 28.
    static const QStringList etiquetas{
        QStringLiteral("Registrable administrators number="),  // 1
        QStringLiteral("Device ID="),  // 2
        QStringLiteral("Languages="),  // 3
        QStringLiteral("Auto power off time="),  // 4
        QStringLiteral("Lock control delay(20ms)="),  // 5
        QStringLiteral("In and out record warning="),  // 6
        QStringLiteral("manage record warning="),  // 7
        QStringLiteral("Confirm interval time="),  // 8
        QStringLiteral("Baud Rate="),  // 9
        QStringLiteral("Even and Odd="),  // 10
        QStringLiteral("Stop bit="),  // 11
        QStringLiteral("Date list separator="),  // 12
        QStringLiteral("Network="),  // 13
        QStringLiteral("RS232="),  // 14
        QStringLiteral("RS485="),  // 15
        QStringLiteral("Voice="),  // 16
        QStringLiteral("Identification speed="),  // 17
        QStringLiteral("idle="),  // 18
        QStringLiteral("Shutdown time="),  // 19
        QStringLiteral("PowerOn time="),  // 20
        QStringLiteral("Sleep time="),  // 21
        QStringLiteral("Auto Bell="),  // 22
        QStringLiteral("Match threshold="),  // 23
        QStringLiteral("Register threshold="),  // 24
        QStringLiteral("1:1 threshold="),  // 25
        QStringLiteral("Show score="),  // 26
        QStringLiteral("Unlock person count="),  // 27
        QStringLiteral("Only verify number card="),  // 28
        QStringLiteral("Net Speed="),  // 29
        QStringLiteral("Must registe card="),  // 30
        QStringLiteral("Time out of temp state keep="),  // 31
        QStringLiteral("Time out of input number="),  // 32
        QStringLiteral("Time out of menu keep="),  // 33
        QStringLiteral("Date formate="),  // 34
        QStringLiteral("Only 1:1="),  // 35
    };
    return etiquetas;
}

const QMap<int, QStringList>& DeviceInfoPickLists()
{
    static const QStringList idiomas{QStringLiteral("English"), QStringLiteral("Simplified Chinese"),
                                     QStringLiteral("Traditional Chinese")};
    static const QStringList baudios{
        QStringLiteral("1200 bps"),  QStringLiteral("2400 bps"),  QStringLiteral("4800 bps"),
        QStringLiteral("9600 bps"),  QStringLiteral("19200 bps"), QStringLiteral("38400 bps"),
        QStringLiteral("115200 bps")};
    static const QStringList paridad{QStringLiteral("Nothing"), QStringLiteral("Even"),
                                     QStringLiteral("Odd")};
    static const QStringList bitsParada{QStringLiteral("One"), QStringLiteral("Two")};
    static const QStringList separadores{QStringLiteral("\"/\""), QStringLiteral("\"-\"")};
    static const QStringList apagadoEncendido{QStringLiteral("Off"), QStringLiteral("On")};
    static const QStringList velocidades{QStringLiteral("Low speed"), QStringLiteral("High speed"),
                                         QStringLiteral("Auto")};
    // Parameters 13 to 16 share one Off/On list. A parameter with no entry here has no list.
    static const QMap<int, QStringList> listas{
        {3, idiomas},           {9, baudios},           {10, paridad},
        {11, bitsParada},       {12, separadores},      {13, apagadoEncendido},
        {14, apagadoEncendido}, {15, apagadoEncendido}, {16, apagadoEncendido},
        {17, velocidades},
    };
    return listas;
}

const QMap<int, QString>& DeviceStatusNames()
{
    // Keys are counter numbers, not positions. Counters 13 to 20 have no name here.
    static const QMap<int, QString> nombres{
        {1, QStringLiteral("Total administradores")},
        {2, QStringLiteral("Total usuarios")},
        {3, QStringLiteral("Total FP")},
        {4, QStringLiteral("Total Password")},
        {5, QStringLiteral("Total manage record")},
        {6, QStringLiteral("Total registros (E/S)")},
        {7, QStringLiteral("Nominal FP number")},
        {8, QStringLiteral("Nominal user number")},
        {9, QStringLiteral("Nominal In and out record number")},
        {10, QStringLiteral("Remain FP number")},
        {11, QStringLiteral("Remain user number")},
        {12, QStringLiteral("Remain In and out record number")},
        {21, QStringLiteral("Total FC")},
        {22, QStringLiteral("Nominal FC number")},
    };
    return nombres;
}

const std::array<QString, 5>& NetSpeedNames()
{
    static const std::array<QString, 5> nombres{QStringLiteral("10M_H"), QStringLiteral("100M_H"),
                                                QStringLiteral("10M_F"), QStringLiteral("100M_F"),
                                                QStringLiteral("AUTO")};
    return nombres;
}

bool LeerEntero(const QString& ATexto, int& AValor)
{
    qsizetype i = 0;
    // Skips leading characters with codes 1 to 32. A leading NUL is not skipped and then fails the
    // digit check.
    while (i < ATexto.size() && ATexto.at(i).unicode() >= 1 && ATexto.at(i).unicode() <= 32)
        ++i;
    bool negativo = false;
    // At most one sign is taken. A sign with nothing after it, like empty or blank-only text,
    // fails just below.
    if (i < ATexto.size() && (ATexto.at(i) == QLatin1Char('-') || ATexto.at(i) == QLatin1Char('+')))
        negativo = ATexto.at(i++) == QLatin1Char('-');
    if (i >= ATexto.size())
        return false;
    qint64 valor = 0;
    for (; i < ATexto.size(); ++i) {
        const QChar c = ATexto.at(i);
        // Any character after the digits, trailing blanks included, makes the whole text fail.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        valor = valor * 10 + (c.unicode() - '0');
        // The running value may reach one past the int maximum so that the most negative int can
        // be read. "-2147483648" reaches 2147483648 here and is accepted once negated.
        // "2147483648" without a sign fails the check below. Stopping here also keeps the 64-bit
        // total from overflowing on long digit runs.
        if (valor > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negativo)
        valor = -valor;
    // Only a positive value can exceed the int range here, since negatives stop at -2147483648.
    if (valor > std::numeric_limits<int>::max())
        return false;
    AValor = static_cast<int>(valor);
    return true;
}

int TextoAEntero(const QString& ATexto)
{
    int valor = 0;
    if (!LeerEntero(ATexto, valor))
        throw EConvertError(QStringLiteral("'%1' no es un valor entero válido").arg(ATexto));
    return valor;
}
