#include "server/dmbasecliente.h"

#include "config/quilfileversion.h"
#include "config/rutas.h"

TdmBaseCliente::TdmBaseCliente(QObject* AOwner, const QString& archivoConfig)
    : QObject(AOwner), Fconfig(std::make_unique<TConfigClient>(archivoConfig))
{
}

TdmBaseCliente::~TdmBaseCliente() = default;

QString TdmBaseCliente::RutaDatos() const
{
    return ::RutaDatos();
}

QString TdmBaseCliente::RutaImagenes() const
{
    return ::RutaImagenes();
}

QString TdmBaseCliente::RutaRegistros() const
{
    return ::RutaRegistros();
}

QString TdmBaseCliente::Version() const
{
    TQuilFileVersion version(TQuilFileVersion::EjecutableActual());
    version.SetPrefijo(QStringLiteral("v"));
    return version.Version();
}
