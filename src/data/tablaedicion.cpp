// Editing a TTablaMemoria: Append, Edit, Post, Cancel, Delete, copies and Locate.
#include "data/tablamemoria.h"

#include "data/erroresdatos.h"
#include "data/estadotabla.h"
#include "data/ordenacion.h"
#include "data/valor.h"
#include "data/valorvariant.h"

// While editing or inserting, reads come from the buffer, so a value set through a field is seen
// before Post. Otherwise they come from the current record's stored row, and a closed table or one
// with no current record gives monostate.
TValor TTablaMemoria::LeerCampo(int campo) const
{
    if (d->Estado == TEstadoTabla::Edit || d->Estado == TEstadoTabla::Insert)
        return d->Buffer[size_t(campo)];
    if (!d->Activa || d->Actual < 0)
        return std::monostate{};
    return d->Datos.Columnas[size_t(campo)].Leer(d->FilaActual());
}

// Only the buffer changes; rows change on Post. The state, read-only and size checks come before
// the assignment, so a value that fails one never reaches the buffer.
void TTablaMemoria::EscribirCampo(int campo, const TValor& valor)
{
    const TDefinicionCampo& definicion = d->Datos.Definiciones[campo];
    if (d->Estado != TEstadoTabla::Edit && d->Estado != TEstadoTabla::Insert)
        ErrorTabla(d->Nombre, QStringLiteral("La tabla no está en edición ni en inserción (campo '%1')").arg(definicion.Nombre));
    if (definicion.SoloLectura)
        ErrorCampoSoloLectura(d->Nombre, definicion.Nombre);
    ComprobarTamanio(definicion, valor);
    d->Buffer[size_t(campo)] = valor;
}

// A pending edit is posted first, so the buffer only ever holds one record. The current record's
// stored row is remembered so that, if the filter rejects the new record, the cursor can return to
// it.
void TTablaMemoria::Append()
{
    ExigirAbierta();
    TerminarEdicion();
    d->FilaAntesDeAgregar = d->FilaActual();
    d->Buffer.assign(size_t(FieldCount()), TValor{});
    d->Estado = TEstadoTabla::Insert;
}

void TTablaMemoria::Edit()
{
    ExigirAbierta();
    // A second call keeps the values already in the buffer.
    if (d->Estado == TEstadoTabla::Edit || d->Estado == TEstadoTabla::Insert)
        return;
    if (d->Actual < 0)
        ErrorTabla(d->Nombre, QStringLiteral("No se puede editar: la tabla no tiene registro actual"));
    // Every field of the row is copied, so PostEditado writes all of them back, including
    // unchanged ones.
    d->Buffer.clear();
    for (int c = 0; c < FieldCount(); ++c)
        d->Buffer.push_back(d->Datos.Columnas[size_t(c)].Leer(d->FilaActual()));
    d->Estado = TEstadoTabla::Edit;
}

void TTablaMemoria::Cancel()
{
    // Rows are only written on Post, so discarding the buffer is enough to undo the edit.
    if (d->Estado != TEstadoTabla::Edit && d->Estado != TEstadoTabla::Insert)
        return;
    d->Buffer.clear();
    d->Estado = TEstadoTabla::Browse;
}

void TTablaMemoria::Post()
{
    if (d->Estado == TEstadoTabla::Insert)
        PostAgregado();
    else if (d->Estado == TEstadoTabla::Edit)
        PostEditado();
}

void TTablaMemoria::PostAgregado()
{
    NumerarAutoIncremento(d->Datos, d->SiguienteAuto, d->Buffer);
    d->Datos.AgregarFila(d->Buffer);
    d->Buffer.clear();
    d->Estado = TEstadoTabla::Browse;
    // AgregarFilas stores the new row last, so its row index is Filas - 1.
    const int fila = d->Datos.Filas - 1;
    const int anterior = d->Actual;
    int posicion = fila;
    // In the non-identity branch the new row gets a view entry at the ordered place, or at the end
    // when there is no order. For example, view {0,2,5} and new row 6 placed at 1 give {0,6,2,5}
    // with Actual 1.
    if (!d->Identidad) {
        if (d->Filtrado && d->FiltroCompilado && !d->FiltroCompilado->Acepta(d->Datos, fila)) {
            // Not a record under the filter: the cursor stays where it was.
            d->Actual = d->PosicionDeFila(d->FilaAntesDeAgregar);
            AvisarMovimiento(anterior);
            return;
        }
        posicion = d->CampoOrden >= 0 ? int(PosicionOrdenada(d->Datos, d->CampoOrden, d->Vista, fila))
                                      : int(d->Vista.size());
        d->Vista.insert(d->Vista.begin() + posicion, fila);
    }
    d->Actual = posicion;
    d->EnFin = d->EnInicio = false;
    // While frozen the insertion is folded into the single Reiniciado that EnableControls sends.
    if (d->Congelado > 0) {
        d->CambiosPendientes = true;
        return;
    }
    Q_EMIT RegistroInsertado(posicion);
    Q_EMIT RegistroActualCambiado(d->Actual);
}

void TTablaMemoria::PostEditado()
{
    const int fila = d->FilaActual();
    for (int c = 0; c < FieldCount(); ++c)
        d->Datos.Columnas[size_t(c)].Escribir(fila, d->Buffer[size_t(c)]);
    NumerarAutoIncremento(d->Datos, d->SiguienteAuto, d->Buffer);
    d->Buffer.clear();
    d->Estado = TEstadoTabla::Browse;
    // With the identity view an edited record keeps its position, so only that record is reported.
    if (d->Identidad) {
        if (d->Congelado > 0)
            d->CambiosPendientes = true;
        else
            Q_EMIT RegistroActualizado(d->Actual);
        return;
    }
    // The edited record may have left the filter or moved in the order.
    d->ReconstruirVista();
    AvisarReinicio();
}

void TTablaMemoria::Delete()
{
    ExigirAbierta();
    // An edit in progress is discarded, not posted, before the removal.
    Cancel();
    if (d->Actual < 0)
        ErrorTabla(d->Nombre, QStringLiteral("No se puede borrar: la tabla no tiene registro actual"));
    const int posicion = d->Actual;
    d->Datos.QuitarFila(d->FilaActual());
    d->Actual = -1;
    d->ReconstruirVista();
    // The cursor keeps its position, which now holds the following record, or falls back to the
    // new last one. For example, deleting position 4 of 5 records leaves 4 records and Actual =
    // min(4, 3) = 3.
    d->Actual = d->Registros() == 0 ? -1 : std::min(posicion, d->Registros() - 1);
    AvisarReinicio();
}

namespace {
// Values that go over unchanged: no field numbered on the way, every field of the same
// type as its origin and a text never longer than the field takes.
bool CopiablePorColumnas(const TDefinicionesCampos& propias, const TDefinicionesCampos& origen,
                         const std::vector<int>& mapa)
{
    for (int c = 0; c < propias.size(); ++c) {
        const TDefinicionCampo& propia = propias[c];
        // Auto-increment fields must go through NumerarAutoIncremento row by row, so any one of
        // them forces the slow path.
        if (propia.AutoIncremento)
            return false;
        const int o = mapa[size_t(c)];
        if (o < 0)
            continue;
        const TDefinicionCampo& suya = origen[o];
        if (suya.Tipo != propia.Tipo)
            return false;
        // A field of size 0 takes any source. A sized field takes only a sized source no longer
        // than itself: our 10 against a source of 20 or of 0 gives false.
        if (propia.Tamanio > 0 && (suya.Tamanio == 0 || suya.Tamanio > propia.Tamanio))
            return false;
    }
    return true;
}

// Appends to `destino` the values of `origen` at `filas` (nulls where it has none), as
// Agregar would store them one by one: a null holds the type's empty value.
void CopiarColumna(const TColumna* origen, TColumna& destino, const std::vector<int>& filas, int primera)
{
    if (!origen) {
        for (size_t i = 0; i < filas.size(); ++i)
            destino.Agregar(std::monostate{}, primera + int(i));
        return;
    }
    // The destination store has the same element type because CopiablePorColumnas required equal
    // field types.
    ConAlmacen(*origen, [&](const auto& valores) {
        using T = std::decay_t<decltype(valores[0])>;
        auto& copia = destino.Almacen<T>();
        for (size_t i = 0; i < filas.size(); ++i) {
            const int fila = filas[i];
            // TieneNulos is tested first, which skips the per-row null lookup on columns without
            // nulls.
            if (origen->TieneNulos() && origen->EsNulo(fila)) {
                copia.Agregar(T{});
                // A null still adds an element, so each store keeps one entry per row and primera
                // + i is that row's number.
                destino.MarcarNulo(primera + int(i), true);
            } else {
                copia.Agregar(valores[fila]);
            }
        }
    });
}
}  // namespace

void TTablaMemoria::AppendRecords(const TTablaMemoria& origen)
{
    // A closed table is opened first, and takes the origin's structure when it has no fields of
    // its own.
    if (!d->Activa) {
        if (FieldCount() == 0)
            Estructurar(origen.FieldDefs());
        Open();
    }
    TerminarEdicion();
    std::vector<int> mapa;  // origin field of each of our fields, -1 when it has none
    for (const TDefinicionCampo& definicion : FieldDefs())
        mapa.push_back(origen.FieldIndex(definicion.Nombre));
    const int filaActual = d->FilaActual();
    if (CopiablePorColumnas(FieldDefs(), origen.FieldDefs(), mapa)) {
        // The origin's records are listed in its filter and order, so these decide which rows come
        // over and in what sequence.
        std::vector<int> filas(static_cast<size_t>(origen.RecordCount()));
        for (size_t r = 0; r < filas.size(); ++r)
            filas[r] = origen.d->FilaDe(int(r));
        for (int c = 0; c < FieldCount(); ++c) {
            const int o = mapa[size_t(c)];
            CopiarColumna(o < 0 ? nullptr : &origen.d->Datos.Columnas[size_t(o)], d->Datos.Columnas[size_t(c)],
                          filas, d->Datos.Filas);
        }
        // Filas grows only after every column has its values, because CopiarColumna numbered the
        // new rows from the old count.
        d->Datos.Filas += int(filas.size());
        d->Actual = d->PosicionDeFila(filaActual);
        d->ReconstruirVista();
        AvisarReinicio();
        return;
    }
    // When a column cannot be copied whole, each value is converted to our field's type and
    // size-checked, and every row gets auto-increment numbering. Rows appended before a failing
    // value stay.
    std::vector<TValor> valores(static_cast<size_t>(FieldCount()));
    for (int r = 0; r < origen.RecordCount(); ++r) {
        const int filaOrigen = origen.d->FilaDe(r);
        for (int c = 0; c < FieldCount(); ++c) {
            const int o = mapa[size_t(c)];
            valores[size_t(c)] = o < 0 ? TValor{}
                : ConvertirValor(origen.d->Datos.Columnas[size_t(o)].Leer(filaOrigen), origen.FieldDefs()[o].Tipo,
                                 FieldDefs()[c].Tipo);
            ComprobarTamanio(FieldDefs()[c], valores[size_t(c)]);
        }
        NumerarAutoIncremento(d->Datos, d->SiguienteAuto, valores);
        d->Datos.AgregarFila(valores);
    }
    d->Actual = d->PosicionDeFila(filaActual);
    d->ReconstruirVista();
    AvisarReinicio();
}

// A pending edit is posted, then the value is converted to the field's type. Positions are scanned
// from 0, so the first match in the current order wins and a match clears Eof and Bof.
bool TTablaMemoria::Locate(const QString& campo, const QVariant& valor, TOpcionesLocate opciones)
{
    ExigirAbierta();
    // An unknown field raises here, before any pending edit is posted.
    const int indice = FieldByName(campo).Index();
    TerminarEdicion();
    const TTipoCampo tipoCampo = FieldDefs()[indice].Tipo;
    TTipoCampo tipoValor;
    const TValor dado = ValorDeVariant(valor, tipoValor);
    const TValor buscado = ConvertirValor(dado, tipoValor, tipoCampo);
    const TColumna& columna = d->Datos.Columnas[size_t(indice)];
    const QString* texto = std::get_if<QString>(&buscado);
    const Qt::CaseSensitivity sensible = opciones.SinMayusculas ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int r = 0; r < d->Registros(); ++r) {
        const int fila = d->FilaDe(r);
        bool igual;
        // Case and prefix options apply only to non-null text cells. Null cells and every other
        // type are compared by plain equality.
        if (texto && !columna.EsNulo(fila)) {
            const QString& v = columna.Almacen<QString>()[fila];
            igual = opciones.Parcial ? v.startsWith(*texto, sensible) : v.compare(*texto, sensible) == 0;
        } else {
            igual = columna.Leer(fila) == buscado;
        }
        if (igual) {
            const int anterior = d->Actual;
            d->Actual = r;
            d->EnFin = d->EnInicio = false;
            AvisarMovimiento(anterior);
            return true;
        }
    }
    return false;
}
