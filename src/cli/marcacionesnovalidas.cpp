/*
 * Writes the side file of punches whose parts form no valid date: a header naming the eleven
 * columns, then one comma-text line per punch, with the clock's DevID first, then the code, then
 * nine numbers in header order.
 */
#include "cli/marcacionesnovalidas.h"

#include "clock/sdk/estadoreloj.h"
#include "common/archivotexto.h"
#include "common/textocomas.h"

void GuardarMarcacionesNoValidas(const QString& ARuta, int ADevID, const std::vector<TMarcacion>& AMarcaciones)
{
    QStringList lineas{QStringLiteral("DevID,Codigo,Verify,InOut,Year,Mes,Dia,Hora,Minutos,Segundos,WorkCode")};
    for (const TMarcacion& m : AMarcaciones) {
        QStringList valores{QString::number(ADevID), m.Codigo};
        for (const int n : {m.Verify, m.InOut, m.Year, m.Mes, m.Dia, m.Hora, m.Minutos, m.Segundos, m.WorkCode})
            valores << QString::number(n);
        lineas << EscribirTextoComas(valores);
    }
    GuardarLineas(ARuta, lineas);
}
