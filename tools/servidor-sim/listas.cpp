/*
 * Builds the client-facing lists by running a fixed SQL query on the store and turning its rows
 * into one named in-memory dataset. Each list function declares its fields with Campo in the same
 * order as the query's columns and hands both to Consultar, which fills a scratch table through
 * Llenar and then copies the rows into a final table that carries the declared key, auto-increment
 * and read-only flags. Field names need not match column names: position alone links them.
 */
#include "listas.h"

#include "almacen.h"
#include "data/tablamemoria.h"

#include <vector>

namespace {

TDefinicionCampo Campo(const char* nombre, TTipoCampo tipo, int tamanio = 0)
{
    TDefinicionCampo d;
    d.Nombre = QString::fromLatin1(nombre);
    d.Tipo = tipo;
    d.Tamanio = tamanio;
    return d;
}

// Runs the query and puts its rows into a table, column i of the query into field i.
// Fields are filled through plain definitions first, since read-only fields refuse their
// setters; the rows are then copied into a table with the declared flags.
void Llenar(TTablaMemoria& tabla, TAlmacenServidor& almacen, const char* sql,
            const std::vector<TDefinicionCampo>& campos)
{
    // c is a copy, so clearing the flags here leaves the caller's definitions, which the final
    // table uses, intact.
    for (TDefinicionCampo c : campos) {
        c.AutoIncremento = c.SoloLectura = false;
        tabla.AddField(c);
    }
    tabla.Open();
    TSentencia s(almacen.Base(), sql);
    while (s.Paso()) {
        tabla.Append();
        for (int i = 0; i < int(campos.size()); ++i) {
            TCampo campo = tabla.Fields(i);
            // A NULL column clears the field whatever its type; otherwise the declared type picks
            // the setter, Integer values are narrowed to qint32 by a plain cast, and every type
            // other than String or Integer is set as a 64-bit integer.
            if (s.EsNulo(i))
                campo.Clear();
            else if (campos[i].Tipo == TTipoCampo::String)
                campo.SetAsString(s.Texto(i));
            else if (campos[i].Tipo == TTipoCampo::Integer)
                campo.SetAsInteger(static_cast<qint32>(s.Entero(i)));
            else
                campo.SetAsLargeInt(s.Entero(i));
        }
        tabla.Post();
    }
}

TListaDatasets Consultar(TAlmacenServidor& almacen, const char* nombre, const char* sql,
                         const std::vector<TDefinicionCampo>& campos)
{
    TTablaMemoria filas;
    Llenar(filas, almacen, sql, campos);
    TTablaMemoria tabla(QString::fromLatin1(nombre));
    for (const TDefinicionCampo& c : campos)
        tabla.AddField(c);
    tabla.Open();
    // The rows reach the flagged table through AppendRecords rather than field setters, which is
    // how the read-only id_reloj field gets its values.
    tabla.AppendRecords(filas);
    TListaDatasets lista;
    lista.Agregar(tabla);
    return lista;
}

} // namespace

TListaDatasets ListaRelojes(TAlmacenServidor& almacen)
{
    TDefinicionCampo id = Campo("id_reloj", TTipoCampo::LargeInt);
    // Only this list marks its key as auto-increment and read-only; the values themselves still
    // come from the relojes table.
    id.AutoIncremento = true;
    id.SoloLectura = true;
    id.Llave = true;
    return Consultar(almacen, "Relojes",
                     "SELECT id_reloj, Descripcion, IP, Puerto FROM relojes ORDER BY id_reloj",
                     {id, Campo("Descripcion", TTipoCampo::String, TTamanios::Descripcion),
                      Campo("IP", TTipoCampo::String, TTamanios::IP), Campo("Puerto", TTipoCampo::Integer)});
}

TListaDatasets ListaEmpresas(TAlmacenServidor& almacen)
{
    TDefinicionCampo id = Campo("IDEmpresa", TTipoCampo::LargeInt);
    id.Llave = true;
    return Consultar(almacen, "Empresas",
                     "SELECT IDEmpresa, Empresa FROM empresas ORDER BY IDEmpresa",
                     {id, Campo("Empresa", TTipoCampo::String, TTamanios::Empresa)});
}

// No key field here, and the SQL columns Codigo and Tarjeta are published as CodigoCompleto and
// Tarjeta_Acceso. The inner join leaves out employees whose IDEmpresa has no row in empresas.
TListaDatasets ListaPersonalParcial(TAlmacenServidor& almacen)
{
    return Consultar(almacen, "Personal",
                     "SELECT e.Codigo, e.NombreCompleto, e.Tarjeta, m.Empresa"
                     " FROM empleados e JOIN empresas m ON m.IDEmpresa = e.IDEmpresa"
                     " ORDER BY e.Codigo",
                     {Campo("CodigoCompleto", TTipoCampo::Integer),
                      Campo("NombreCompleto", TTipoCampo::String, TTamanios::NombreCompleto),
                      Campo("Tarjeta_Acceso", TTipoCampo::String, TTamanios::Tarjeta),
                      Campo("Empresa", TTipoCampo::String, TTamanios::Empresa)});
}

TListaDatasets ListaPersonalCompleta(TAlmacenServidor& almacen)
{
    // The eleven fields follow the SELECT's columns one to one, so a new column must be added to
    // both at the same position.
    TDefinicionCampo id = Campo("IDEmpleado", TTipoCampo::LargeInt);
    id.Llave = true;
    return Consultar(almacen, "PersonalCompleto",
                     "SELECT e.IDEmpleado, e.IDEmpresa, e.IDStatus, e.Codigo, e.Nombre, e.Paterno,"
                     " e.Materno, e.NombreCompleto, e.Tarjeta, e.Status, m.Empresa"
                     " FROM empleados e JOIN empresas m ON m.IDEmpresa = e.IDEmpresa"
                     " ORDER BY e.Codigo",
                     {id, Campo("IDEmpresa", TTipoCampo::LargeInt),
                      Campo("IDStatus", TTipoCampo::LargeInt), Campo("Codigo", TTipoCampo::Integer),
                      Campo("Nombre", TTipoCampo::String, TTamanios::Nombre), Campo("Paterno", TTipoCampo::String, TTamanios::Nombre),
                      Campo("Materno", TTipoCampo::String, TTamanios::Nombre),
                      Campo("NombreCompleto", TTipoCampo::String, TTamanios::NombreCompleto),
                      Campo("Tarjeta", TTipoCampo::String, TTamanios::Tarjeta), Campo("Status", TTipoCampo::String, TTamanios::Status),
                      Campo("Empresa", TTipoCampo::String, TTamanios::Empresa)});
}
