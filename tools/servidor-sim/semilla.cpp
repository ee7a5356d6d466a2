/*
 * Fills an empty store with demonstration data: three clocks, two companies and kEmpleadosDemo
 * employees built from the name lists below. SembrarDemo writes everything inside one
 * TTransaccion, so an exception partway leaves the transaction unconfirmed and its destructor
 * rolls all of it back. EmpleadoDemo derives each employee only from its code, so every seeding
 * produces the same rows.
 */
#include "semilla.h"

#include "almacen.h"

#include <array>

namespace {

constexpr std::array kNombres = {
    "María", "José", "Guadalupe", "Juan", "Ana", "Luis", "Patricia", "Carlos", "Rosa",
    "Miguel", "Laura", "Jorge", "Elena", "Francisco", "Sofía", "Alejandro", "Verónica",
    "Ricardo", "Teresa", "Fernando", "Gabriela", "Roberto", "Adriana", "Eduardo", "Silvia"};
constexpr std::array kApellidos = {
    "Hernández", "García", "Martínez", "López", "González", "Pérez", "Rodríguez",
    "Sánchez", "Ramírez", "Cruz", "Flores", "Gómez", "Morales", "Vázquez", "Reyes",
    "Jiménez", "Torres", "Díaz", "Gutiérrez", "Ruiz", "Mendoza", "Aguilar", "Ortiz"};

QString De(const char* texto)
{
    return QString::fromUtf8(texto);
}

TDatosEmpleado EmpleadoDemo(int codigo, qint64 empresa)
{
    // Strides that are prime to the list lengths give fifty different full names.
    const size_t i = size_t(codigo - 1);
    TDatosEmpleado d;
    d.IDEmpresa = empresa;
    d.Codigo = codigo;
    // The three indexes step through lists of 25 and 23 entries with different strides. Code 1 (i
    // = 0) gives kNombres[0], kApellidos[0] and kApellidos[3], that is "María Hernández López".
    d.Nombre = De(kNombres[(i * 7) % kNombres.size()]);
    d.Paterno = De(kApellidos[i % kApellidos.size()]);
    d.Materno = De(kApellidos[(i * 5 + 3) % kApellidos.size()]);
    d.NombreCompleto = d.Nombre + QLatin1Char(' ') + d.Paterno + QLatin1Char(' ') + d.Materno;
    // The card is 1000370 + 113 × code, left-padded with zeros to ten digits; code 1 gives
    // 1000483, written as "0001000483".
    d.Tarjeta = QStringLiteral("%1").arg(1000370 + codigo * 113, 10, 10, QLatin1Char('0'));
    // A few former employees, as a real payroll has them.
    const bool baja = codigo % 17 == 0;
    // With 50 employees only codes 17 and 34 get status 2, "Baja".
    d.IDStatus = baja ? 2 : 1;
    d.Status = baja ? QStringLiteral("Baja") : QStringLiteral("Activo");
    return d;
}

} // namespace

bool SembrarDemo(TAlmacenServidor& almacen)
{
    if (!almacen.Vacio())
        return false;
    TTransaccion transaccion(almacen.Base());
    almacen.AgregarReloj(QStringLiteral("Planta norte"), QStringLiteral("127.0.0.1"), 4370);
    almacen.AgregarReloj(QStringLiteral("Oficinas centrales"), QStringLiteral("127.0.0.1"), 4371);
    almacen.AgregarReloj(QStringLiteral("Recepción"), QStringLiteral("127.0.0.1"), 4372);
    const qint64 manufacturas = almacen.AgregarEmpresa(QStringLiteral("Manufacturas del Norte SA de CV"));
    const qint64 servicios = almacen.AgregarEmpresa(QStringLiteral("Servicios Administrativos Centrales SC"));
    // Codes 1..35 go to the first company and 36..50 to the second.
    for (int codigo = 1; codigo <= kEmpleadosDemo; ++codigo)
        almacen.GuardarEmpleado(EmpleadoDemo(codigo, codigo <= 35 ? manufacturas : servicios));
    TOpciones opciones;
    opciones.IDStatusDefault = 1;
    almacen.SetOpciones(opciones);
    transaccion.Confirmar();
    return true;
}
