/*
 * Turns a command-line clock text into connection data and wraps a connected clock for one
 * command. ResolverReloj tries the cached clock list first and falls back to LeerDireccionReloj's
 * host and port. TRelojConectado connects in its constructor and disconnects in its destructor. It
 * and the free functions turn a clock's error state into EFalloCli through FallarConexion and
 * FallarReloj.
 */
#include "cli/relojcli.h"

#include "cli/errorescli.h"
#include "clock/reloj.h"
#include "common/formato.h"
#include "common/hostpuerto.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"
#include "server/relojlista.h"

#include <QFileInfo>

std::optional<TDatosReloj> LeerDireccionReloj(const QString& ATexto)
{
    const std::optional<THostPuerto> direccion = LeerHostPuerto(ATexto);
    if (!direccion || direccion->Puerto < 1 || !EsHostValido(direccion->Host))
        return std::nullopt;
    return TDatosReloj{ATexto, direccion->Host, direccion->Puerto};
}

TDatosReloj ResolverReloj(const QString& ATexto, TdmCliente& AModulo)
{
    const std::optional<TDatosReloj> direccion = LeerDireccionReloj(ATexto);
    // The list is read when a cache file exists, so a listed Descripcion that looks like
    // "host:port" still finds its clock first. With no cache, a valid address skips the list and
    // the server.
    if (!direccion || QFileInfo::exists(AModulo.Relojes().Archivo())) {
        AModulo.AbrirListaRelojes(false);
        if (std::optional<TDatosReloj> deLista = BuscarRelojEnLista(AModulo.memRelojes(), ATexto))
            return *deLista;
    }
    // No list entry matched, so the parsed address is used.
    if (direccion)
        return *direccion;
    // Tells a list that could not be opened apart from a name that is not in it.
    if (!AModulo.memRelojes().Active())
        throw EFalloCli(Formatear(QStringLiteral("No se pudo abrir la lista de relojes para buscar \"%s\""), {ATexto}));
    throw EFalloCli(Formatear(QStringLiteral("El reloj \"%s\" no está en la lista de relojes "
                                             "(\"quil-cli relojes\" la muestra); también se acepta IP:PUERTO"),
                              {ATexto}));
}

void FallarConexion(const TReloj& AReloj, const TDatosReloj& ADatos)
{
    throw EFalloCli(Formatear(QStringLiteral("No se pudo conectar con el reloj %s: ErrorNo.=%d: %s"),
                              {ADatos.Nombre(), AReloj.ErrorCode(), AReloj.ErrorMsg()}));
}

void FallarReloj(const TReloj& AReloj, const TDatosReloj& ADatos, const QString& AQue)
{
    const QStringList& lineas = AReloj.DeviceStatus().Lineas();
    // Walks from the end so the newest "! " line wins; "! Sin papel" reports "Sin papel".
    for (qsizetype i = lineas.size() - 1; i >= 0; --i) {
        if (lineas.at(i).startsWith(QLatin1String("! ")))
            throw EFalloCli(Formatear(QStringLiteral("%s, reloj %s: %s"), {AQue, ADatos.Nombre(), lineas.at(i).mid(2)}));
    }
    throw EFalloCli(Formatear(QStringLiteral("%s, reloj %s"), {AQue, ADatos.Nombre()}));
}

TRelojConectado::TRelojConectado(const TDatosReloj& ADatos) : FDatos(ADatos), FReloj(std::make_unique<TReloj>())
{
    FReloj->SetDescripcion(ADatos.Descripcion);
    FReloj->SetIP(ADatos.IP);
    FReloj->SetPuerto(ADatos.Puerto);
    if (FReloj->Conectar())
        return;
    // Records the failure first so ErrorCode and ErrorMsg hold the reason. Throwing here skips the
    // destructor, but the unique_ptr member still frees the clock.
    FReloj->RegistrarFalloConexion();
    FallarConexion(*FReloj, FDatos);
}

TRelojConectado::~TRelojConectado()
{
    Desconectar();
}

void TRelojConectado::Desconectar()
{
    // The guard lets an explicit Desconectar and the destructor's call follow each other without
    // disconnecting twice.
    if (FReloj->Conectado())
        FReloj->Desconectar();
}

void TRelojConectado::Fallar(const QString& AQue) const
{
    FallarReloj(*FReloj, FDatos, AQue);
}
