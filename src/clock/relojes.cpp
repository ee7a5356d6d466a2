/*
 * Keeps clocks keyed by IP address and owns each one it holds through a unique_ptr, so removing an
 * entry or destroying the collection frees that clock. Agregar either creates a clock for a new IP
 * or takes over a caller's clock. Lookups and positions go by that key, while Buscar by pointer
 * scans every entry.
 */
#include "clock/relojes.h"

#include "clock/reloj.h"
#include "clock/sdk/tdevicesdk.h"

TRelojes::TRelojes() = default;

TRelojes::~TRelojes()
{
    QuitarTodos(true);
}

TReloj* TRelojes::GetItem(const QString& AIndex) const
{
    const auto it = FItems.find(AIndex);
    return it == FItems.end() ? nullptr : it->second.get();
}

bool TRelojes::Buscar(const QString& AIP) const
{
    return FItems.count(AIP) > 0;
}

bool TRelojes::Buscar(const TReloj* AReloj) const
{
    for (const auto& [clave, reloj] : FItems)
        if (reloj.get() == AReloj)
            return true;
    return false;
}

TReloj* TRelojes::Agregar(const QString& AIP)
{
    if (Buscar(AIP))
        return nullptr;
    auto reloj = std::make_unique<TReloj>(this);
    reloj->SetIP(AIP);
    reloj->SetDescripcion(AIP);
    TReloj* agregado = reloj.get();
    FItems.emplace(AIP, std::move(reloj));
    return agregado;
}

bool TRelojes::Agregar(TReloj* AReloj)
{
    if (AReloj == nullptr)
        throw EListError(QStringLiteral("No se puede registrar un reloj nulo"));
    // A clock already registered gives true and changes nothing; false means it has just been
    // taken over.
    if (Buscar(AReloj))
        return true;
    // When this throws, the clock is not taken over and remains the caller's to free.
    if (Buscar(AReloj->IP()))
        throw EListError(QStringLiteral("Duplicates not allowed"));
    FItems.emplace(AReloj->IP(), std::unique_ptr<TReloj>(AReloj));
    return false;
}

int TRelojes::Indice(const QString& AIP) const
{
    int posicion = 0;
    for (const auto& entrada : FItems) {
        if (entrada.first == AIP)
            return posicion;
        ++posicion;
    }
    return -1;
}

int TRelojes::Indice(const TReloj* AReloj) const
{
    if (AReloj == nullptr)
        return -1;
    // Goes by the clock's current IP, so any clock whose IP is registered gets that entry's
    // position.
    return Indice(AReloj->IP());
}

void TRelojes::Quitar(const QString& AIP)
{
    // The key may belong to the very clock being freed: keep a copy of it.
    const QString clave = AIP;
    FItems.erase(clave);
}

void TRelojes::Quitar(const TReloj* AReloj)
{
    if (AReloj != nullptr)
        Quitar(AReloj->IP());
}

// The flag is ignored: every clock held is freed.
void TRelojes::QuitarTodos(bool /*AEliminarObjetos*/)
{
    FItems.clear();
}

QString TRelojes::Version()
{
    return QStringLiteral("v0.0.33.20220513");
}

TFechaHora TRelojes::Fecha()
{
    return CodificarFechaHora(2022, 5, 13);
}

QString TRelojes::SDKVersion()
{
    // A temporary SDK used only for this query; an empty text when it refuses.
    const std::unique_ptr<TDeviceSDK> sdk = CrearDeviceSDK();
    QString version;
    if (!sdk->GetSDKVersion(version))
        return QString();
    return version;
}
