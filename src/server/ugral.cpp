/*
 * Converts the two records to and from their object-marshalling JSON. The writers list the fields
 * in declaration order and wrap them with the type name and an id. The readers check the type
 * name, then read each field with the reader of its declared width, and any mismatch raises.
 */
#include "server/ugral.h"

#include "server/objetojson.h"

TObjetoJSON TOpciones::ObjetoJSON(int id) const
{
    TObjetoJSON campos;
    campos.Agregar(QStringLiteral("IDStatusDefault"), IDStatusDefault);
    return EnvolverObjetoJSON(NombreTipo(), id, campos);
}

TOpciones TOpciones::DesdeJSON(const QJsonObject& objeto)
{
    const QJsonObject campos = CamposObjetoJSON(objeto, NombreTipo());
    TOpciones opciones;
    opciones.IDStatusDefault = CampoEntero32(campos, NombreTipo(), QStringLiteral("IDStatusDefault"));
    return opciones;
}

TObjetoJSON TDatosEmpleado::ObjetoJSON(int id) const
{
    TObjetoJSON campos;
    // The chain follows the declaration order, which is the order the fields take in the JSON, so
    // a field added to the class needs a line here and one in DesdeJSON.
    campos.Agregar(QStringLiteral("IDEmpleado"), IDEmpleado)
        .Agregar(QStringLiteral("IDEmpresa"), IDEmpresa)
        .Agregar(QStringLiteral("IDStatus"), IDStatus)
        .Agregar(QStringLiteral("Codigo"), Codigo)
        .Agregar(QStringLiteral("Nombre"), Nombre)
        .Agregar(QStringLiteral("Paterno"), Paterno)
        .Agregar(QStringLiteral("Materno"), Materno)
        .Agregar(QStringLiteral("NombreCompleto"), NombreCompleto)
        .Agregar(QStringLiteral("Tarjeta"), Tarjeta)
        .Agregar(QStringLiteral("Status"), Status);
    return EnvolverObjetoJSON(NombreTipo(), id, campos);
}

TDatosEmpleado TDatosEmpleado::DesdeJSON(const QJsonObject& objeto)
{
    // IDs are read as 64-bit and Codigo as 32-bit, matching the members. The first field that is
    // missing or mistyped raises, and no record is returned.
    const QString clase = NombreTipo();
    const QJsonObject c = CamposObjetoJSON(objeto, clase);
    TDatosEmpleado d;
    d.IDEmpleado = CampoEntero64(c, clase, QStringLiteral("IDEmpleado"));
    d.IDEmpresa = CampoEntero64(c, clase, QStringLiteral("IDEmpresa"));
    d.IDStatus = CampoEntero64(c, clase, QStringLiteral("IDStatus"));
    d.Codigo = CampoEntero32(c, clase, QStringLiteral("Codigo"));
    d.Nombre = CampoTexto(c, clase, QStringLiteral("Nombre"));
    d.Paterno = CampoTexto(c, clase, QStringLiteral("Paterno"));
    d.Materno = CampoTexto(c, clase, QStringLiteral("Materno"));
    d.NombreCompleto = CampoTexto(c, clase, QStringLiteral("NombreCompleto"));
    d.Tarjeta = CampoTexto(c, clase, QStringLiteral("Tarjeta"));
    d.Status = CampoTexto(c, clase, QStringLiteral("Status"));
    return d;
}
