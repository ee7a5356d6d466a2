#pragma once

#include <QString>
#include <QStringList>

// The columns of the report as the window, the CSV file and the workbook show them, and the
// texts of its values.

enum TColumnaJornada { cjCodigo, cjNombre, cjFecha, cjPrimera, cjUltima, cjPares, cjTiempo, cjAvisos, cjColumnas };
enum TColumnaTotal { ctCodigo, ctNombre, ctJornadas, ctPares, ctTiempo, ctConAvisos, ctColumnas };

QStringList EncabezadosJornadas();
QStringList EncabezadosTotales();

// Hours, minutes and, when asked, seconds: "7:05", "131:40:09". Hours do not wrap at 24.
QString TextoDuracion(qint64 ASegundos, bool AConSegundos);
// A date as yyyy-MM-dd and a naive date-time as yyyy-MM-dd HH:mm:ss, the forms of the CSV
// file and of quil-cli: read the same everywhere, whatever the regional settings.
QString TextoFechaIso(qint32 ADia);
QString TextoFechaHoraIso(double AFechaHora);
// The time of day of a naive date-time, HH:mm:ss.
QString TextoHora(double AFechaHora);
// The flags of a workday in words, in a fixed order: "falta salida, pulsación doble".
QString TextoAvisos(quint32 AAvisos);
