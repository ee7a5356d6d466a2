#pragma once

#include "cli/estadorecoleccion.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

class TAsistencia;
struct TMarcacion;

// Whether a clock may be erased: every punch on it must be in a file that still exists in
// the records folder and, when the collection sends to the server, in one the server
// accepted. A punch without a valid date counts as safe in its existing side file (the
// server takes none of those); one whose file the operator gave up after the server had
// accepted it counts as safe on the server.
//
// It also learns what the clock held, for what the state may forget once it is erased.
class TSeguridadBorrado {
public:
    TSeguridadBorrado(TEstadoRecoleccion& AEstado, const QString& ASerie, const QString& ACarpetaRegistros,
                      bool AExigirEnviadas);

    // The punches read with the keyboard locked; true when all of them are safe.
    bool Comprobar(const TAsistencia& ALeidas, const std::vector<TMarcacion>& ANoValidas);

    int Inseguras() const { return FInseguras; }
    // The oldest punch with a valid date the clock held; none when it held none.
    std::optional<qint64> MomentoMinimo() const { return FMomentoMinimo; }
    const QSet<QString>& ClavesNoValidas() const { return FClavesNoValidas; }

private:
    bool Segura(const TMarcacion& AMarcacion);
    bool Existe(qint64 AArchivo);

    QHash<QString, qint64> FRecogidas;
    QHash<qint64, TEstadoRecoleccion::TArchivo> FArchivos;
    QHash<qint64, bool> FExisten;
    QString FCarpetaRegistros;
    bool FExigirEnviadas;
    int FInseguras = 0;
    std::optional<qint64> FMomentoMinimo;
    QSet<QString> FClavesNoValidas;
};
