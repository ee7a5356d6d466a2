// Saving and loading a TTablaMemoria in the dataset format (docs/formats.md).
#include "data/tablamemoria.h"

#include "data/erroresdatos.h"
#include "data/estadotabla.h"
#include "data/filtro.h"
#include "data/formatodataset.h"

#include "common/archivotexto.h"

#include <QFile>
#include <QIODevice>
#include <QStringList>

namespace {

// The file's columns put in the table's field order. The fields must be the same names
// (without regard to case) with the same types; sizes are the table's, so longer texts
// in the data are refused.
void AjustarAEstructura(TDatosTabla& datos, const TDefinicionesCampos& propias, const QString& tabla)
{
    QStringList problemas;
    std::vector<TColumna> columnas;
    std::vector<bool> usadas(size_t(datos.Definiciones.size()), false);
    for (const TDefinicionCampo& propia : propias) {
        const int encontrada = IndiceDeCampo(datos.Definiciones, propia.Nombre);
        if (encontrada < 0) {
            problemas << QStringLiteral("falta el campo '%1'").arg(propia.Nombre);
            continue;
        }
        usadas[size_t(encontrada)] = true;
        const TTipoCampo tipoDatos = datos.Definiciones[encontrada].Tipo;
        if (tipoDatos != propia.Tipo)
            problemas << QStringLiteral("el campo '%1' es %2 en los datos y %3 en la tabla")
                             .arg(propia.Nombre, NombreTipoCampo(tipoDatos), NombreTipoCampo(propia.Tipo));
        columnas.push_back(std::move(datos.Columnas[size_t(encontrada)]));
    }
    for (int i = 0; i < datos.Definiciones.size(); ++i)
        if (!usadas[size_t(i)])
            problemas << QStringLiteral("el campo '%1' no está en la tabla").arg(datos.Definiciones[i].Nombre);
    if (!problemas.isEmpty())
        throw EDatabaseError(QStringLiteral("Los datos no corresponden a los campos de la tabla '%1': %2").arg(tabla, problemas.join(QStringLiteral("; "))));
    for (int c = 0; c < propias.size(); ++c) {
        if (propias[c].Tipo != TTipoCampo::String || propias[c].Tamanio == 0)
            continue;
        const TAlmacen<QString>& textos = columnas[size_t(c)].Almacen<QString>();
        for (int f = 0; f < datos.Filas; ++f)
            if (textos[f].size() > propias[c].Tamanio)
                throw EDatabaseError(QStringLiteral("Los datos no caben en la tabla '%1': un valor del campo '%2' tiene más de %3 caracteres")
                                         .arg(tabla, propias[c].Nombre).arg(propias[c].Tamanio));
    }
    datos.Definiciones = propias;
    datos.Columnas = std::move(columnas);
}

// Filter and order are checked against the loaded fields before the rows are taken: a load
// either succeeds whole or leaves the table closed, never open with rows in it and an error
// raised (a cached list would then skip its save while the table looked loaded).
void ComprobarFiltroYOrden(const QString& filtro, bool filtrado, const QString& orden,
                           const TDefinicionesCampos& campos, const QString& tabla)
{
    try {
        if (filtrado && !filtro.trimmed().isEmpty())
            const TFiltro comprobado(filtro, campos);
    } catch (const EError& e) {
        throw EDatabaseError(QStringLiteral("No se cargaron los datos en la tabla '%1': su filtro no corresponde a los campos "
                                            "leídos. %2").arg(tabla, e.Message()));
    }
    const QString campoOrden = orden.trimmed();
    if (campoOrden.isEmpty())
        return;
    for (const TDefinicionCampo& campo : campos)
        if (campo.Nombre.toLower() == campoOrden.toLower())  // as the order itself finds it
            return;
    throw EDatabaseError(QStringLiteral("No se cargaron los datos en la tabla '%1': se ordena por '%2' y los datos leídos "
                                        "no tienen ese campo").arg(tabla, campoOrden));
}

}  // namespace

namespace {
void ExigirCamposParaGuardar(const TDatosTabla& datos, const QString& tabla)
{
    if (datos.Definiciones.isEmpty())
        throw EDatabaseError(QStringLiteral("No se puede guardar la tabla '%1': no tiene campos").arg(tabla));
}
}  // namespace

QByteArray TTablaMemoria::SaveToBytes() const
{
    ExigirCamposParaGuardar(d->Datos, d->Nombre);
    return EscribirDataset(d->Datos);
}

void TTablaMemoria::SaveToFile(const QString& ruta) const
{
    ExigirCamposParaGuardar(d->Datos, d->Nombre);
    // Written as it is made: a million-row table never stands whole in memory a second time.
    GuardarArchivoAtomico(ruta, [this](const TEscribirPieza& escribir) { EscribirDataset(d->Datos, escribir); });
}

void TTablaMemoria::SaveToStream(QIODevice& destino) const
{
    const QByteArray bytes = SaveToBytes();
    if (destino.write(bytes) != bytes.size())
        throw EInOutError(QStringLiteral("No se puede escribir la tabla '%1': %2").arg(d->Nombre, destino.errorString()));
}

void TTablaMemoria::AdoptarDatos(TDatosTabla&& datos)
{
    if (FieldCount() > 0)
        AjustarAEstructura(datos, FieldDefs(), d->Nombre);
    ComprobarFiltroYOrden(d->Filtro, d->Filtrado, d->Orden, datos.Definiciones, d->Nombre);
    d->Datos = std::move(datos);
    d->Reindexar();
    d->Actual = -1;
    try {
        Activar();
    } catch (...) {
        Close();
        throw;
    }
}

std::vector<TColumna> TTablaMemoria::CerrarParaCargar()
{
    std::vector<TColumna> reemplazadas = d->Datos.SoltarColumnas();
    Close();
    return reemplazadas;
}

void TTablaMemoria::LoadFromBytes(QByteArrayView bytes)
{
    std::vector<TColumna> reemplazadas = CerrarParaCargar();
    AdoptarDatos(LeerDataset(bytes, std::move(reemplazadas)));
}

QByteArray TTablaMemoria::LeerArchivo(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("No se puede abrir el archivo \"%1\". %2").arg(ruta, archivo.errorString()));
    QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError)
        throw EFOpenError(QStringLiteral("No se puede leer el archivo \"%1\". %2").arg(ruta, archivo.errorString()));
    return bytes;
}

void TTablaMemoria::LoadFromFile(const QString& ruta)
{
    // An operator goes from one file to a similar one: the rows read take the memory of the
    // rows they replace.
    std::vector<TColumna> reemplazadas = CerrarParaCargar();
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("No se puede abrir el archivo \"%1\". %2").arg(ruta, archivo.errorString()));
    // Reading through a mapping spares a copy of the whole file; where the system cannot
    // map it (an empty file, some file systems) it is read the ordinary way.
    QByteArray leidos;
    QByteArrayView bytes;
    if (uchar* mapa = archivo.size() > 0 ? archivo.map(0, archivo.size()) : nullptr)
        bytes = QByteArrayView(reinterpret_cast<const char*>(mapa), archivo.size());
    else
        bytes = leidos = LeerArchivo(ruta);
    TDatosTabla datos;
    try {
        datos = LeerDataset(bytes, std::move(reemplazadas));
    } catch (const EReadError& e) {
        throw EReadError(QStringLiteral("No se puede cargar \"%1\": %2").arg(ruta, e.Message()));
    }
    archivo.close();
    AdoptarDatos(std::move(datos));
}

void TTablaMemoria::LoadFromStream(QIODevice& origen)
{
    std::vector<TColumna> reemplazadas = CerrarParaCargar();
    const QByteArray bytes = origen.readAll();
    AdoptarDatos(LeerDataset(bytes, std::move(reemplazadas)));
}
