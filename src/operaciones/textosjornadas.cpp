/*
 * Turns the report's values into the texts its columns show: the header lists of the per-workday
 * and totals tables, signed durations, ISO dates and times of naive date-times, and a workday's
 * flags in words. The date and time texts go through FechaDeDia, SegundosDeFechaHora and
 * DiaDeSegundos, so they use the same day and second conversions as the workday code.
 */
#include "operaciones/textosjornadas.h"

#include "operaciones/jornadas.h"

#include <QDate>

QStringList EncabezadosJornadas()
{
    return {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Fecha"),  QStringLiteral("Primera"),
            QStringLiteral("Última"), QStringLiteral("Pares"),  QStringLiteral("Tiempo"), QStringLiteral("Avisos")};
}

QStringList EncabezadosTotales()
{
    return {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Jornadas"),
            QStringLiteral("Pares"),  QStringLiteral("Tiempo"), QStringLiteral("Con avisos")};
}

QString TextoDuracion(qint64 ASegundos, bool AConSegundos)
{
    // The sign is taken off first so that division and remainder work on a non-negative total:
    // -3725 gives "-1:02", or "-1:02:05" with seconds (3725 / 3600 = 1, 3725 / 60 % 60 = 2, 3725 %
    // 60 = 5).
    const QString signo = ASegundos < 0 ? QStringLiteral("-") : QString();
    const qint64 total = ASegundos < 0 ? -ASegundos : ASegundos;
    QString texto = signo + QString::number(total / 3600) + QLatin1Char(':')
        + QStringLiteral("%1").arg(total / 60 % 60, 2, 10, QLatin1Char('0'));
    if (AConSegundos)
        texto += QLatin1Char(':') + QStringLiteral("%1").arg(total % 60, 2, 10, QLatin1Char('0'));
    return texto;
}

QString TextoFechaIso(qint32 ADia)
{
    return FechaDeDia(ADia).toString(Qt::ISODate);
}

QString TextoHora(double AFechaHora)
{
    const qint64 segundos = SegundosDeFechaHora(AFechaHora);
    // Seconds since the start of the date-time's day: with 45296 left over, the text is 12:34:56.
    const qint64 delDia = segundos - qint64(DiaDeSegundos(segundos)) * 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(delDia / 3600, 2, 10, QLatin1Char('0'))
        .arg(delDia / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(delDia % 60, 2, 10, QLatin1Char('0'));
}

QString TextoFechaHoraIso(double AFechaHora)
{
    return TextoFechaIso(DiaDeSegundos(SegundosDeFechaHora(AFechaHora))) + QLatin1Char(' ') + TextoHora(AFechaHora);
}

QString TextoAvisos(quint32 AAvisos)
{
    QStringList textos;
    // Walking AvisosJornada rather than the bits of AAvisos gives the fixed order, and leaves out
    // any bit that is not in that list or has no case below.
    for (const quint32 aviso : AvisosJornada) {
        if (!(AAvisos & aviso))
            continue;
        switch (aviso) {
        case ajFaltaSalida: textos << QStringLiteral("falta salida"); break;
        case ajFaltaEntrada: textos << QStringLiteral("falta entrada"); break;
        case ajPulsacionDoble: textos << QStringLiteral("pulsación doble"); break;
        case ajHoraInexistente: textos << QStringLiteral("hora inexistente"); break;
        case ajHoraRepetida: textos << QStringLiteral("hora repetida"); break;
        default: break;
        }
    }
    // With no flag set the list is empty and the text is "".
    return textos.join(QStringLiteral(", "));
}
