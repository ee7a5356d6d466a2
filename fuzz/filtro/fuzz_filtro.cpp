// Feeds arbitrary text as a filter expression over an attendance table, as the filter window
// and quil-cli's --filtro pass it: it must raise a clear error or filter the rows, never
// crash or exhaust the stack (deep nesting is refused).
#include "common/errores.h"
#include "common/fechahora.h"
#include "data/tablamemoria.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
std::unique_ptr<TTablaMemoria> TablaDePrueba()
{
    auto tabla = std::make_unique<TTablaMemoria>(QStringLiteral("memAsistencia"));
    for (const char* campo : {"DevID", "Codigo", "Verify", "InOut", "Year", "Mes", "Dia", "Hora", "Minutos", "Segundos"})
        tabla->AddField(QLatin1String(campo), TTipoCampo::Integer);
    tabla->AddField(QStringLiteral("Fecha_Hora"), TTipoCampo::DateTime);
    tabla->AddField(QStringLiteral("WorkCode"), TTipoCampo::Integer);
    tabla->AddField(QStringLiteral("Nombre"), TTipoCampo::String, 30);
    tabla->AddField(QStringLiteral("Activo"), TTipoCampo::Boolean);
    tabla->AddField(QStringLiteral("Foto"), TTipoCampo::Blob);
    tabla->Open();
    for (int i = 0; i < 4; ++i) {
        tabla->Append();
        tabla->FieldByName(QStringLiteral("Codigo")).SetAsInteger(i * 7);
        tabla->FieldByName(QStringLiteral("Fecha_Hora")).SetAsDateTime(CodificarFechaHora(2026, 3, 29, 2, i * 15));
        if (i != 2)
            tabla->FieldByName(QStringLiteral("Nombre")).SetAsString(QStringLiteral("Pérez %1").arg(i));
        tabla->FieldByName(QStringLiteral("Activo")).SetAsBoolean(i % 2 == 0);
        tabla->Post();
    }
    return tabla;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    static const std::unique_ptr<TTablaMemoria> tabla = TablaDePrueba();
    const QString expresion = QString::fromUtf8(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(tamano));
    tabla->SetFiltered(false);
    try {
        tabla->SetFilter(expresion);
        tabla->SetFiltered(true);
    } catch (const EError&) {
        if (tabla->Filtered())
            __builtin_trap();  // a refused expression leaves the filter off
        return 0;
    }
    if (tabla->RecordCount() > 4)
        __builtin_trap();
    for (tabla->First(); !tabla->Eof(); tabla->Next())
        (void)tabla->FieldByName(QStringLiteral("Codigo")).AsInteger();
    return 0;
}
