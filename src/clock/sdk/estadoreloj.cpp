/*
 * Holds the value types of a simulated clock's state and the checks on texts and moments sent to
 * it. TMomentoReloj validates and splits a date and time; TEstadoReloj::Nuevo builds a clock's
 * factory state from its device number; the free functions check file names, daylight-saving dates
 * and enrolment numbers before use.
 */
#include "clock/sdk/estadoreloj.h"

#include "clock/sdk/horareloj.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <bit>

bool TMomentoReloj::EsValido() const
{
    // Qt checks the date and time; 2023-02-29 fails, as does a year outside 1900..9999.
    return Anio >= 1900 && Anio <= 9999 && QDate::isValid(Anio, Mes, Dia)
           && QTime::isValid(Hora, Minuto, Segundo);
}

void TMomentoReloj::Repartir(int& AAnio, int& AMes, int& ADia, int& AHora, int& AMinuto,
                             int& ASegundo) const
{
    AAnio = Anio;
    AMes = Mes;
    ADia = Dia;
    AHora = Hora;
    AMinuto = Minuto;
    ASegundo = Segundo;
}

void TMarcacion::PonerMomento(const TMomentoReloj& AMomento)
{
    AMomento.Repartir(Year, Mes, Dia, Hora, Minutos, Segundos);
}

int TUsuarioReloj::Huellas() const
{
    // Each set bit of Dedos is one enrolled finger: Dedos 0b101 gives 2.
    return std::popcount(static_cast<unsigned>(Dedos));
}

TEstadoReloj TEstadoReloj::Nuevo(int ADevID)
{
    TEstadoReloj e;
    // Parameters 1..34 as a clock leaves the factory (see the protocol document).
    e.Parametros = {0,                                    // unused
                    10,  ADevID, 0,  0,  150, 99, 99, 0,  // 1..8
                    3,   0,  0,  0,  1,  0,  0,  1,       // 9..16: 9600 bps, network on, voice on
                    2,   30,                              // 17 identification auto, 18 idle
                    0xFFFF, 0xFFFF, 0xFFFF, 8 * 256 + 0,  // 19..22 time codes: off, off, off, 8:00
                    35,  45, 25, 1,  1,  0,  8,  0,       // 23..30: 29 network speed AUTO
                    10,  5,  60, 0};                      // 31..34
    e.Firmware = QStringLiteral("Quil RT-300 Ver 2.4.1 Mar 14 2022");
    // The serial is the device number plus 3000000, zero-padded to ten digits: ADevID 1 gives
    // "QRT0003000001".
    e.NumeroSerie = QStringLiteral("QRT%1").arg(3000000 + ADevID, 10, 10, QLatin1Char('0'));
    e.CodigoProducto = QStringLiteral("RT-300");
    // The state starts with the offset VeranoDelEquipo returns.
    e.DesfaseSegundos = VeranoDelEquipo();
    return e;
}

bool EsNombreArchivoValido(const QString& ANombre)
{
    if (ANombre.isEmpty() || ANombre.size() > LimiteReloj::NombreArchivo)
        return false;
    // Rejecting "." and "..", separators and colons keeps the name a single component of a path.
    if (ANombre == QLatin1String(".") || ANombre == QLatin1String(".."))
        return false;
    for (QChar c : ANombre) {
        // Control characters below 0x20 are refused as well.
        if (c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\')
            || c == QLatin1Char(':'))
            return false;
    }
    return true;
}

bool EsFechaVeranoValida(const QString& ATexto)
{
    // The form is "MM-DD hh:mm": "03-31 02:00" passes, while "13-01 00:00" fails the date check.
    static const QRegularExpression forma(QStringLiteral("^(\\d\\d)-(\\d\\d) (\\d\\d):(\\d\\d)$"));
    const QRegularExpressionMatch m = forma.match(ATexto);
    if (!m.hasMatch())
        return false;
    // Any year serves to check the day of the month; a leap one lets 02-29 through.
    return QDate::isValid(2024, m.captured(1).toInt(), m.captured(2).toInt())
           && QTime::isValid(m.captured(3).toInt(), m.captured(4).toInt(), 0);
}

bool EsEnrolamientoValido(const QString& ATexto)
{
    // An enrolment number must be non-empty, no longer than LimiteReloj::Enrolamiento and free of
    // control characters.
    if (ATexto.isEmpty() || ATexto.size() > LimiteReloj::Enrolamiento)
        return false;
    for (QChar c : ATexto) {
        if (c.unicode() < 0x20)
            return false;
    }
    return true;
}
