#pragma once

#include "data/tablamemoria.h"

#include <memory>

// The attendance table as the client declares it: twelve fields, all 32-bit integers but
// Fecha_Hora.
inline std::unique_ptr<TTablaMemoria> NuevaTablaAsistencia(const QString& nombre = QStringLiteral("memAsistencia"))
{
    auto tabla = std::make_unique<TTablaMemoria>(nombre);
    for (const char* campo : {"DevID", "Codigo", "Verify", "InOut", "Year", "Mes", "Dia", "Hora", "Minutos", "Segundos"})
        tabla->AddField(QLatin1String(campo), TTipoCampo::Integer);
    tabla->AddField(QStringLiteral("Fecha_Hora"), TTipoCampo::DateTime);
    tabla->AddField(QStringLiteral("WorkCode"), TTipoCampo::Integer);
    return tabla;
}

// Appends one punch the way the download does: every value as text but the date-time.
inline void AgregarChecada(TTablaMemoria& tabla, int codigo, int anio, int mes, int dia, int hora = 8, int minuto = 0)
{
    tabla.Append();
    tabla.FieldByName(QStringLiteral("DevID")).SetAsString(QStringLiteral("1"));
    tabla.FieldByName(QStringLiteral("Codigo")).SetAsString(QString::number(codigo));
    tabla.FieldByName(QStringLiteral("Verify")).SetAsString(QStringLiteral("1"));
    tabla.FieldByName(QStringLiteral("InOut")).SetAsString(QStringLiteral("0"));
    tabla.FieldByName(QStringLiteral("Year")).SetAsInteger(anio);
    tabla.FieldByName(QStringLiteral("Mes")).SetAsInteger(mes);
    tabla.FieldByName(QStringLiteral("Dia")).SetAsInteger(dia);
    tabla.FieldByName(QStringLiteral("Hora")).SetAsInteger(hora);
    tabla.FieldByName(QStringLiteral("Minutos")).SetAsInteger(minuto);
    tabla.FieldByName(QStringLiteral("Segundos")).SetAsInteger(0);
    tabla.FieldByName(QStringLiteral("Fecha_Hora")).SetAsDateTime(CodificarFechaHora(anio, mes, dia, hora, minuto));
    tabla.FieldByName(QStringLiteral("WorkCode")).SetAsInteger(0);
    tabla.Post();
}

// The values of one field over every record, in record order; the cursor ends at the end.
inline QStringList Columna(TTablaMemoria& tabla, const QString& campo)
{
    QStringList valores;
    for (tabla.First(); !tabla.Eof(); tabla.Next())
        valores << tabla.FieldByName(campo).AsString();
    return valores;
}
