/*
 * Implements the table's lifecycle: construction and naming, structure changes while closed, Open,
 * Close and EmptyDataSet, cursor moves, filter and order, and direct reads for views. All state
 * lives in the TEstado held by d. Rows sit in d->Datos, and d->Vista maps record positions to
 * stored rows; ReconstruirVista rebuilds it after anything that changes which rows are visible or
 * their order. Every cursor move first posts a pending edit through TerminarEdicion. Signals go
 * through AvisarReinicio and AvisarMovimiento, which hold them back while controls are disabled so
 * EnableControls can catch views up.
 */
#include "data/tablamemoria.h"

#include "data/erroresdatos.h"
#include "data/estadotabla.h"
#include "data/formatodataset.h"
#include "data/ordenacion.h"
#include "data/valor.h"
#include "data/valorvariant.h"

#include "common/archivotexto.h"

#include <QBuffer>
#include <QFile>

// The Qt object name follows the table name here and in SetNombre, so both stay equal.
TTablaMemoria::TTablaMemoria(const QString& nombre, QObject* parent) : QObject(parent), d(std::make_unique<TEstado>())
{
    d->Nombre = nombre;
    setObjectName(nombre);
}

TTablaMemoria::~TTablaMemoria() = default;

QString TTablaMemoria::Nombre() const { return d->Nombre; }

void TTablaMemoria::SetNombre(const QString& nombre)
{
    d->Nombre = nombre;
    setObjectName(nombre);
}

// ------------------------------------------------------------------ notifications

void TTablaMemoria::AvisarReinicio()
{
    // While frozen nothing is sent, only remembered; EnableControls turns the flag into one
    // Reiniciado.
    if (d->Congelado > 0) {
        d->CambiosPendientes = true;
        return;
    }
    Q_EMIT Reiniciado();
    Q_EMIT RegistroActualCambiado(d->Actual);
}

void TTablaMemoria::AvisarMovimiento(int anterior)
{
    // Only an actual change of position is reported. No pending flag is needed because
    // EnableControls always sends the current record.
    if (d->Congelado == 0 && anterior != d->Actual)
        Q_EMIT RegistroActualCambiado(d->Actual);
}

// ------------------------------------------------------------------ structure

void TTablaMemoria::ExigirCerrada(const char* operacion) const
{
    if (d->Activa)
        ErrorTabla(d->Nombre, QStringLiteral("No se puede %1 de una tabla abierta").arg(QLatin1String(operacion)));
}

void TTablaMemoria::ExigirAbierta() const
{
    if (!d->Activa)
        ErrorTabla(d->Nombre, QStringLiteral("No se puede realizar esta operación con la tabla cerrada"));
}

// Rebuilds columns, the name index and auto-increment numbering, so any field change needs a
// closed table. The compiled filter is dropped because it refers to the old fields. Reiniciado is
// emitted directly, so it is sent even while controls are disabled.
void TTablaMemoria::Estructurar(const TDefinicionesCampos& definiciones)
{
    ValidarDefiniciones(definiciones);
    d->Datos.Estructurar(definiciones);
    d->Reindexar();
    d->ReiniciarAutoIncremento();
    // The order follows its field name: when its index is past the new fields, or unset while a
    // name is kept, it is looked up again. For example, an order at field 3 followed by
    // ClearFields gives 3 >= 0 fields, so the lookup runs and yields -1.
    if (d->CampoOrden >= d->Datos.Definiciones.size() || (d->CampoOrden < 0 && !d->Orden.isEmpty()))
        d->CampoOrden = d->Indices.value(d->Orden.toLower(), -1);
    d->FiltroCompilado.reset();
    Q_EMIT Reiniciado();
}

void TTablaMemoria::AddField(const TDefinicionCampo& definicion)
{
    ExigirCerrada("cambiar los campos");
    TDefinicionesCampos nuevas = d->Datos.Definiciones;
    nuevas << definicion;
    Estructurar(nuevas);
}

void TTablaMemoria::AddField(const QString& nombre, TTipoCampo tipo, int tamanio)
{
    TDefinicionCampo definicion;
    definicion.Nombre = nombre;
    definicion.Tipo = tipo;
    definicion.Tamanio = tamanio;
    AddField(definicion);
}

void TTablaMemoria::ClearFields()
{
    ExigirCerrada("cambiar los campos");
    Estructurar({});
}

const TDefinicionesCampos& TTablaMemoria::FieldDefs() const { return d->Datos.Definiciones; }

int TTablaMemoria::FieldCount() const { return static_cast<int>(d->Datos.Definiciones.size()); }

int TTablaMemoria::FieldIndex(const QString& nombre) const { return d->Indices.value(nombre.toLower(), -1); }

TCampo TTablaMemoria::FieldByName(const QString& nombre)
{
    const int indice = FieldIndex(nombre);
    if (indice < 0)
        ErrorTabla(d->Nombre, QStringLiteral("No se encontró el campo '%1'").arg(nombre));
    return TCampo(this, indice);
}

TCampo TTablaMemoria::Fields(int indice)
{
    if (indice < 0 || indice >= FieldCount())
        ErrorTabla(d->Nombre, QStringLiteral("El índice de campo %1 está fuera de rango").arg(indice));
    return TCampo(this, indice);
}

void TTablaMemoria::CopyStructure(const TTablaMemoria& origen)
{
    ExigirCerrada("cambiar los campos");
    Estructurar(origen.FieldDefs());
}

// Errors from LeerArchivo pass through unchanged; a format error is raised again with the path in
// its message.
void TTablaMemoria::CopyStructureFromFile(const QString& ruta)
{
    ExigirCerrada("cambiar los campos");
    const QByteArray bytes = LeerArchivo(ruta);
    TDefinicionesCampos definiciones;
    try {
        definiciones = LeerEstructuraDataset(bytes);
    } catch (const EReadError& e) {
        throw EReadError(QStringLiteral("No se puede leer \"%1\": %2").arg(ruta, e.Message()));
    }
    Estructurar(definiciones);
}

void TTablaMemoria::SetDisplayLabel(const QString& campo, const QString& etiqueta)
{
    const int indice = FieldByName(campo).Index();
    ValidarEtiqueta(d->Datos.Definiciones[indice].Nombre, etiqueta);
    d->Datos.Definiciones[indice].Etiqueta = etiqueta;
    AvisarReinicio();
}

// ------------------------------------------------------------------ open, close

bool TTablaMemoria::Active() const { return d->Activa; }

TEstadoTabla TTablaMemoria::State() const { return d->Estado; }

// Opening always starts with no rows, discarding any the columns still hold.
void TTablaMemoria::Open()
{
    if (d->Activa)
        return;
    if (d->Datos.Definiciones.isEmpty())
        ErrorTabla(d->Nombre, QStringLiteral("No se puede abrir una tabla sin campos"));
    d->Datos.Vaciar();
    Activar();
}

// A filter or order that no longer fits the fields does not stop the opening. The order is
// cleared, the messages are joined with "; ", and the table is fully open with views told before
// the error is raised.
void TTablaMemoria::Activar()
{
    d->Activa = true;
    d->Estado = TEstadoTabla::Browse;
    d->ReiniciarAutoIncremento();
    QString problema;
    try {
        d->ResolverOrden(d->Orden);
    } catch (const EError& e) {
        d->Orden.clear();
        d->CampoOrden = -1;
        problema = e.Message();
    }
    try {
        d->CompilarFiltro();
    } catch (const EError& e) {
        problema += (problema.isEmpty() ? QString() : QStringLiteral("; ")) + e.Message();
    }
    d->Actual = -1;
    d->ReconstruirVista();
    AvisarReinicio();
    if (!problema.isEmpty())
        ErrorTabla(d->Nombre, QStringLiteral("Los datos se cargaron, pero el filtro o el orden ya no corresponden y se desactivaron: %1").arg(problema));
}

// An edit in progress is thrown away, not posted. Afterwards the view is the identity, there is no
// current record and both Eof and Bof report true.
void TTablaMemoria::Close()
{
    if (!d->Activa)
        return;
    d->Buffer.clear();
    d->Datos.Vaciar();
    d->Vista = {};
    d->Identidad = true;
    d->Activa = false;
    d->Estado = TEstadoTabla::Inactive;
    d->Actual = -1;
    d->EnFin = d->EnInicio = true;
    AvisarReinicio();
}

// Discards any edit in progress and restarts auto-increment numbering, so new rows are numbered
// from the start again.
void TTablaMemoria::EmptyDataSet()
{
    ExigirAbierta();
    d->Buffer.clear();
    d->Estado = TEstadoTabla::Browse;
    d->Datos.Vaciar();
    d->ReiniciarAutoIncremento();
    d->ReconstruirVista();
    AvisarReinicio();
}

// ------------------------------------------------------------------ navigation

void TTablaMemoria::TerminarEdicion()
{
    if (d->Estado == TEstadoTabla::Edit || d->Estado == TEstadoTabla::Insert)
        Post();
}

// On an empty table Actual becomes -1 and both Eof and Bof become true.
void TTablaMemoria::First()
{
    ExigirAbierta();
    TerminarEdicion();
    const int anterior = d->Actual;
    d->Actual = d->Registros() > 0 ? 0 : -1;
    d->EnInicio = true;
    d->EnFin = d->Registros() == 0;
    AvisarMovimiento(anterior);
}

void TTablaMemoria::Last()
{
    ExigirAbierta();
    TerminarEdicion();
    const int anterior = d->Actual;
    // Registros() - 1 yields -1 on an empty table, so no separate branch is needed.
    d->Actual = d->Registros() - 1;
    d->EnFin = true;
    d->EnInicio = d->Registros() == 0;
    AvisarMovimiento(anterior);
}

void TTablaMemoria::Next()
{
    ExigirAbierta();
    TerminarEdicion();
    const int anterior = d->Actual;
    // On the last record the position stays, only EnFin is set, and AvisarMovimiento sends
    // nothing.
    if (d->Actual + 1 < d->Registros()) {
        ++d->Actual;
        d->EnInicio = false;
    } else {
        d->EnFin = true;
    }
    AvisarMovimiento(anterior);
}

void TTablaMemoria::Prior()
{
    ExigirAbierta();
    TerminarEdicion();
    const int anterior = d->Actual;
    // On the first record the position stays and only EnInicio is set.
    if (d->Actual > 0) {
        --d->Actual;
        d->EnFin = false;
    } else {
        d->EnInicio = true;
    }
    AvisarMovimiento(anterior);
}

bool TTablaMemoria::Eof() const { return !d->Activa || d->EnFin; }

bool TTablaMemoria::Bof() const { return !d->Activa || d->EnInicio; }

bool TTablaMemoria::IsEmpty() const { return RecordCount() == 0; }

// Actual -1, meaning no current record, gives 0.
int TTablaMemoria::RecNo() const { return d->Activa ? d->Actual + 1 : 0; }

void TTablaMemoria::SetRecNo(int registro)
{
    ExigirAbierta();
    TerminarEdicion();
    if (d->Registros() == 0)
        return;
    const int anterior = d->Actual;
    // The value is clamped to 1..Registros() and made zero-based: with 3 records SetRecNo(10)
    // gives Actual 2 and SetRecNo(0) gives Actual 0.
    d->Actual = std::clamp(registro, 1, d->Registros()) - 1;
    d->EnInicio = d->EnFin = false;
    AvisarMovimiento(anterior);
}

int TTablaMemoria::RecordCount() const { return d->Activa ? d->Registros() : 0; }

// ------------------------------------------------------------------ filter and order

QString TTablaMemoria::Filter() const { return d->Filtro; }

void TTablaMemoria::SetFilter(const QString& expresion)
{
    d->Filtro = expresion;
    AplicarFiltro();
}

bool TTablaMemoria::Filtered() const { return d->Filtrado; }

void TTablaMemoria::SetFiltered(bool activo)
{
    // Returns early only when nothing would change. Switching on while the filter is already on
    // but uncompiled tries the compilation again.
    if (activo == d->Filtrado && (activo ? d->FiltroCompilado != nullptr : true))
        return;
    d->Filtrado = activo;
    AplicarFiltro();
}

// A compile error is held until the view is rebuilt and views are told, then raised again. While
// closed, only the compilation runs.
void TTablaMemoria::AplicarFiltro()
{
    if (d->Activa)
        TerminarEdicion();
    std::exception_ptr error;
    try {
        d->CompilarFiltro();
    } catch (...) {
        error = std::current_exception();
    }
    if (d->Activa) {
        d->ReconstruirVista();
        AvisarReinicio();
    }
    if (error)
        std::rethrow_exception(error);
}

QString TTablaMemoria::IndexFieldNames() const { return d->Orden; }

void TTablaMemoria::SetIndexFieldNames(const QString& campo)
{
    if (d->Activa)
        TerminarEdicion();
    // ResolverOrden raises before the view is touched, so an unknown field leaves the records as
    // they were.
    d->ResolverOrden(campo);
    if (d->Activa) {
        d->ReconstruirVista();
        AvisarReinicio();
    }
}

// ------------------------------------------------------------------ views

void TTablaMemoria::DisableControls() { ++d->Congelado; }

void TTablaMemoria::EnableControls()
{
    // Calls at zero are ignored, and only the call that brings the count to zero emits anything.
    // Reiniciado is sent only when something was held back; the current record is always sent.
    if (d->Congelado == 0 || --d->Congelado > 0)
        return;
    if (d->CambiosPendientes) {
        d->CambiosPendientes = false;
        Q_EMIT Reiniciado();
    }
    Q_EMIT RegistroActualCambiado(d->Actual);
}

bool TTablaMemoria::ControlsDisabled() const { return d->Congelado > 0; }

bool TTablaMemoria::EsNulo(int registro, int campo) const
{
    // A closed table and any position or field out of range read as null, so Valor, ValorTipado
    // and Texto return empty values instead of indexing past the columns.
    if (!d->Activa || registro < 0 || registro >= d->Registros() || campo < 0 || campo >= FieldCount())
        return true;
    return d->Datos.Columnas[size_t(campo)].EsNulo(d->FilaDe(registro));
}

QVariant TTablaMemoria::Valor(int registro, int campo) const
{
    if (EsNulo(registro, campo))
        return QVariant();
    return VariantDeValor(d->Datos.Columnas[size_t(campo)].Leer(d->FilaDe(registro)));
}

TValor TTablaMemoria::ValorTipado(int registro, int campo) const
{
    if (EsNulo(registro, campo))
        return std::monostate{};
    return d->Datos.Columnas[size_t(campo)].Leer(d->FilaDe(registro));
}

QString TTablaMemoria::Texto(int registro, int campo) const
{
    if (EsNulo(registro, campo))
        return QString();
    const TColumna& columna = d->Datos.Columnas[size_t(campo)];
    return TextoDeValor(columna.Leer(d->FilaDe(registro)), d->Datos.Definiciones[campo].Tipo);
}

qint64 TTablaMemoria::MemoriaUsada() const
{
    // Counts the view's capacity, not its size, because reserved memory is what it occupies.
    return d->Datos.Memoria() + static_cast<qint64>(d->Vista.capacity() * sizeof(int));
}
