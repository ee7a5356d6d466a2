#pragma once

#include "clock/registroasistencia.h"
#include "clock/textosfechahora.h"

#include <QHash>
#include <QString>
#include <vector>

struct TColumnaNueva;

// The punches of one download kept as the clock gave them, in about 40 bytes each (every
// employee's code is kept once), instead of as a million record lines: the lines and
// their regional texts are made only when something asks for them, and the attendance
// table is filled from the numbers themselves.
class TMarcacionesReloj {
public:
    explicit TMarcacionesReloj(int ADevID) : FDevID(ADevID) {}

    // Adds a punch. Parts that form no valid date-time raise EConvertError (as making its
    // line does) and the punch is not added.
    void Agregar(const TMarcacion& AMarcacion);
    int Total() const { return static_cast<int>(FMarcaciones.size()); }
    // The machine number the punches were read with.
    int DevID() const { return FDevID; }
    // Punch AIndice, as the clock handed it back.
    TMarcacion Marcacion(int AIndice) const { return Marcacion(FMarcaciones[size_t(AIndice)]); }
    // The record line of punch AIndice, the very text made at download time before.
    QString Linea(int AIndice) const;
    // The same line with the regional texts of the caller: this one keeps no cache of its
    // own, so work on another thread can make lines while a grid reads the download.
    QString Linea(int AIndice, TTextosFechaHora& ATextos) const;

    // Whether every punch reads back from its line as its own parts: codes without commas,
    // quotes or blanks, date and time parts within 16 bits. Only then may the table be
    // filled from the parts (ColumnaValor) rather than from the lines.
    bool LineasLiterales() const { return FLineasLiterales; }
    // The values at position AValor of the record lines (ValorAsistencia) of the punches
    // ADesde to AHasta (not included), one a row: numbers for integer values, the code
    // as text, days for the date-time.
    TColumnaNueva Columna(int AValor, int ADesde, int AHasta) const;

private:
    struct TCompacta {
        qint32 Codigo;  // position in FCodigos
        qint32 Verify, InOut, Year, Mes, Dia, Hora, Minutos, Segundos, WorkCode;
    };
    TMarcacion Marcacion(const TCompacta& AMarcacion) const;
    qint32 IndiceCodigo(const QString& ACodigo);

    int FDevID;
    std::vector<TCompacta> FMarcaciones;
    std::vector<QString> FCodigos;
    QHash<QString, qint32> FIndicesCodigos;
    bool FLineasLiterales = true;
    // The regional settings of the download; the texts of days and times made once each.
    mutable TTextosFechaHora FTextos;
};
