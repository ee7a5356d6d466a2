#pragma once

#include <QString>

class TReloj;

// The daylight-saving settings of a clock: whether it is on (Soporte 0 off, 1 on) and its
// start and end as the clock gives them, "mm-dd hh:mm". Cargado tells whether the last read
// from the clock succeeded.
class TDayLight {
public:
    explicit TDayLight(TReloj& AOwner);

    int Soporte() const { return FSoporte; }
    void SetSoporte(int AValor) { FSoporte = AValor; }
    const QString& Inicio() const { return FInicio; }
    void SetInicio(const QString& AValor) { FInicio = AValor; }
    const QString& Fin() const { return FFin; }
    void SetFin(const QString& AValor) { FFin = AValor; }
    bool Cargado() const { return FCargado; }

    // Reads the settings from the clock; on a refusal the fields keep their values.
    bool Actualizar();
    // Writes the given settings to the clock; this object's own fields do not change.
    bool Guardar(int ASoporte, const QString& AInicio, const QString& AFin);

private:
    TReloj& FOwner;
    QString FFin;
    QString FInicio;
    int FSoporte = 0;
    bool FCargado = false;
};
