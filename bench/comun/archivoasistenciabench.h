#pragma once

#include "clock/tablasreloj.h"
#include "common/fechahora.h"
#include "data/tablamemoria.h"

#include <QDate>
#include <QtGlobal>

// How many punches the attendance benchmarks work with: QUIL_FILAS, or a million.
inline int FilasBench()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QUIL_FILAS", &ok);
    return ok && n > 0 ? n : 1000000;
}

// Writes an attendance file of AFilas punches spread over working hours of many days, the
// codes cycling through ACodigos employees, as the benchmarks of the attendance windows load.
inline void EscribirArchivoAsistenciaBench(const QString& ARuta, int AFilas, int ACodigos = 5000)
{
    TTablaMemoria tabla(QStringLiteral("memAsistencia"));
    DefinirCamposAsistencia(tabla);
    tabla.Open();
    const QDate inicio(2023, 1, 2);
    const char* campos[] = {"DevID", "Codigo", "Verify", "InOut", "Year", "Mes", "Dia", "Hora", "Minutos", "Segundos"};
    for (int i = 0; i < AFilas; ++i) {
        const QDate d = inicio.addDays(i / 2000);
        const int valores[] = {1, 1 + i % ACodigos, 1, i % 2, d.year(), d.month(), d.day(), 7 + i % 11, i % 60, 0};
        tabla.Append();
        for (int c = 0; c < 10; ++c)
            tabla.FieldByName(QString::fromLatin1(campos[c])).SetAsInteger(valores[c]);
        tabla.FieldByName(QStringLiteral("Fecha_Hora"))
            .SetAsDateTime(CodificarFechaHora(d.year(), d.month(), d.day(), valores[7], valores[8], 0));
        tabla.FieldByName(QStringLiteral("WorkCode")).SetAsInteger(0);
        tabla.Post();
    }
    tabla.SaveToFile(ARuta);
}
