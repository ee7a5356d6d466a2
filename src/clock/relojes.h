#pragma once

#include "common/errores.h"
#include "common/fechahora.h"

#include <QString>
#include <map>
#include <memory>

class TReloj;

// Registering a clock under a key that another clock already holds.
QUIL_DECLARAR_ERROR(EListError)

// A registry of clocks keyed by text (the clock's IP address). It owns the clocks registered
// in it: removing an entry frees its clock. The keys are enumerated in ascending order of
// their text, which is the order Indice reports.
//
// The data module keeps one registry (of a descendant) that stays empty: windows only pass
// it as the owner of the clocks they create.
class TRelojes {
public:
    TRelojes();
    virtual ~TRelojes();
    TRelojes(const TRelojes&) = delete;
    TRelojes& operator=(const TRelojes&) = delete;

    int Total() const { return static_cast<int>(FItems.size()); }
    // The clock of the key, or nullptr.
    TReloj* Item(const QString& AIndex) const { return GetItem(AIndex); }
    TReloj* GetItem(const QString& AIndex) const;

    bool Buscar(const QString& AIP) const;
    // True when this very object is registered.
    bool Buscar(const TReloj* AReloj) const;
    // Creates and registers a clock whose IP and Descripcion are AIP; nullptr (and nothing
    // changes) when the key exists.
    TReloj* Agregar(const QString& AIP);
    // Registers AReloj under its IP and takes ownership of it. True when it was registered
    // already (nothing is added); false when it has just been registered. A key that another
    // clock holds raises EListError and the caller keeps ownership.
    bool Agregar(TReloj* AReloj);
    // Position of the key in the enumeration, from 0, or -1.
    int Indice(const QString& AIP) const;
    int Indice(const TReloj* AReloj) const;
    // Frees and unregisters the clock of the key, if any.
    void Quitar(const QString& AIP);
    void Quitar(const TReloj* AReloj);
    // Frees and unregisters every clock; the clocks are freed whatever the flag says.
    void QuitarTodos(bool AEliminarObjetos = true);

    // "v0.0.33.20220513" and its date, 13 May 2022.
    static QString Version();
    static TFechaHora Fecha();
    // The version text of the device SDK (empty when it hands back none).
    static QString SDKVersion();

private:
    std::map<QString, std::unique_ptr<TReloj>> FItems;
};
