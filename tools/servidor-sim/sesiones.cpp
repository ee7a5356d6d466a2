/*
 * Keeps sessions in a map from identifier to last use and cached results. Crear and Usar keep
 * timestamps current, and PurgarExpiradas drops stale entries only when a session is created. The
 * cache holds the newest results of each session, each under a reference numbered from 1.
 */
#include "sesiones.h"

TSesiones::TSesiones(std::chrono::seconds duracion)
    : FDuracion(duracion), FAzar(std::random_device{}())
{
}

void TSesiones::PurgarExpiradas()
{
    // A zero or negative duration means sessions never expire, so nothing is purged.
    if (FDuracion.count() <= 0)
        return;
    const auto ahora = TReloj::now();
    for (auto it = FSesiones.begin(); it != FSesiones.end();)
        it = ahora - it->second.UltimoUso > FDuracion ? FSesiones.erase(it) : std::next(it);
}

std::string TSesiones::Crear()
{
    PurgarExpiradas();
    std::string id;
    do {
        // Identifiers look like "<up to 6 digits>.<up to 12 digits>"; the loop redraws until it
        // finds one that no live session uses.
        id = std::to_string(FAzar() % 1000000) + '.' + std::to_string(FAzar() % 1000000000000ULL);
    } while (FSesiones.count(id) > 0);
    FSesiones[id].UltimoUso = TReloj::now();
    return id;
}

bool TSesiones::Usar(const std::string& id)
{
    auto it = FSesiones.find(id);
    if (it == FSesiones.end())
        return false;
    const auto ahora = TReloj::now();
    if (FDuracion.count() > 0 && ahora - it->second.UltimoUso > FDuracion) {
        FSesiones.erase(it);
        return false;
    }
    it->second.UltimoUso = ahora;
    return true;
}

std::string TSesiones::GuardarEnCache(const std::string& id, const QByteArray& valorJSON)
{
    // .at throws std::out_of_range for an unknown id, so the caller must have validated the
    // session first.
    TSesion& sesion = FSesiones.at(id);
    const std::string referencia = std::to_string(sesion.SiguienteReferencia++);
    sesion.Cache.emplace_back(referencia, valorJSON);
    // With kMaximoEnCache 16, storing reference 17 drops reference 1.
    while (sesion.Cache.size() > kMaximoEnCache)
        sesion.Cache.pop_front();
    return referencia;
}

std::optional<QByteArray> TSesiones::LeerCache(const std::string& id, const std::string& referencia)
{
    auto it = FSesiones.find(id);
    if (it == FSesiones.end())
        return std::nullopt;
    for (const auto& [ref, valor] : it->second.Cache)
        if (ref == referencia)
            return valor;
    return std::nullopt;
}
