/*
 * Implements the inside of a memory table: field-name lookup, auto-increment numbering and the
 * record view that filter and order lay over the rows. ReconstruirVista is where filter and order
 * take effect. It reads FiltroCompilado and CampoOrden, so CompilarFiltro and ResolverOrden have
 * to run before it. ResolverOrden looks names up in Indices, so Reindexar has to fill that first.
 * The free helpers raise EDatabaseError, with the table's name in front when it has one.
 */
#include "data/estadotabla.h"

#include "data/erroresdatos.h"
#include "data/ordenacion.h"

#include <algorithm>
#include <numeric>

void ErrorTabla(const QString& nombre, const QString& mensaje)
{
    // An empty name gives the message alone; a table named "memA" gives "memA: message".
    throw EDatabaseError(nombre.isEmpty() ? mensaje : QStringLiteral("%1: %2").arg(nombre, mensaje));
}

void ErrorCampoSoloLectura(const QString& tabla, const QString& campo)
{
    ErrorTabla(tabla, QStringLiteral("El campo '%1' no se puede modificar").arg(campo));
}

void ComprobarTamanio(const TDefinicionCampo& definicion, const TValor& valor)
{
    const QString* texto = std::get_if<QString>(&valor);
    // A Tamanio of zero means no limit. The length is QString's size, counted in UTF-16 units.
    if (texto && definicion.Tamanio > 0 && texto->size() > definicion.Tamanio)
        throw EDatabaseError(QStringLiteral("El valor '%1' es demasiado largo para el campo '%2' (a lo sumo %3 caracteres)")
                                 .arg(*texto, definicion.Nombre).arg(definicion.Tamanio));
}

void NumerarAutoIncremento(TDatosTabla& datos, std::vector<qint64>& siguiente, std::vector<TValor>& valores)
{
    for (int c = 0; c < datos.Definiciones.size(); ++c) {
        const TDefinicionCampo& definicion = datos.Definiciones[c];
        if (!definicion.AutoIncremento)
            continue;
        // A null value takes the field's next number, converted to the field's type.
        if (EsNulo(valores[size_t(c)]))
            valores[size_t(c)] = ConvertirValor(siguiente[size_t(c)], TTipoCampo::LargeInt, definicion.Tipo);
        // Going through Float gives Integer and LargeInt fields one path; the result is truncated
        // to qint64. std::max keeps the counter from going back: with the next number at 5, a row
        // holding 10 moves it to 11, and a row holding 3 leaves it at 5.
        const qint64 usado = std::get<double>(ConvertirValor(valores[size_t(c)], definicion.Tipo, TTipoCampo::Float));
        siguiente[size_t(c)] = std::max(siguiente[size_t(c)], usado + 1);
    }
}

int TTablaMemoria::TEstado::PosicionDeFila(int fila) const
{
    if (fila < 0)
        return -1;
    // Without filter or order a record's position is its row; otherwise Vista is searched
    // linearly.
    if (Identidad)
        return fila < Datos.Filas ? fila : -1;
    const auto it = std::find(Vista.begin(), Vista.end(), fila);
    return it == Vista.end() ? -1 : static_cast<int>(it - Vista.begin());
}

void TTablaMemoria::TEstado::Reindexar()
{
    Indices.clear();
    for (int i = 0; i < Datos.Definiciones.size(); ++i)
        Indices.insert(Datos.Definiciones[i].Nombre.toLower(), i);
}

void TTablaMemoria::TEstado::ReiniciarAutoIncremento()
{
    // Every field gets an entry, auto-increment or not, so entries line up with field indexes.
    SiguienteAuto.assign(static_cast<size_t>(Datos.Definiciones.size()), 1);
    for (int c = 0; c < Datos.Definiciones.size(); ++c) {
        if (!Datos.Definiciones[c].AutoIncremento)
            continue;
        const TColumna& columna = Datos.Columnas[static_cast<size_t>(c)];
        for (int f = 0; f < Datos.Filas; ++f) {
            const TValor v = ConvertirValor(columna.Leer(f), columna.Tipo(), TTipoCampo::Float);
            // Only values that convert to a double count. Rows holding 1, 7 and 3 leave the next
            // number at 8.
            if (const double* d = std::get_if<double>(&v); d && *d >= double(SiguienteAuto[c]))
                SiguienteAuto[c] = static_cast<qint64>(*d) + 1;
        }
    }
}

void TTablaMemoria::TEstado::ReconstruirVista()
{
    // The current row is read before Vista is cleared, because FilaActual reads Vista.
    const int filaActual = Activa ? FilaActual() : -1;
    // A filter that is switched on but not compiled, as on a table that has no fields yet, is
    // treated as no filter.
    const bool filtrar = Filtrado && FiltroCompilado;
    Identidad = !filtrar && CampoOrden < 0;
    Vista.clear();
    if (!Identidad) {
        if (filtrar) {
            Vista = FiltroCompilado->Seleccionar(Datos);
        } else {
            Vista.resize(static_cast<size_t>(Datos.Filas));
            // Ordering needs every row listed first: 0, 1, …, Filas-1.
            std::iota(Vista.begin(), Vista.end(), 0);
        }
        if (CampoOrden >= 0)
            OrdenarFilas(Datos, CampoOrden, Vista);
    }
    Vista.shrink_to_fit();
    const int posicion = PosicionDeFila(filaActual);
    // The same row stays current if it is still a record; otherwise the first record becomes
    // current, or -1 when there are none.
    Actual = posicion >= 0 ? posicion : (Registros() > 0 ? 0 : -1);
    EnFin = Registros() == 0;
    EnInicio = Actual <= 0;
}

void TTablaMemoria::TEstado::CompilarFiltro()
{
    FiltroCompilado.reset();
    // A table with no fields keeps the filter text and compiles nothing; the filter takes effect
    // once there are fields to resolve it against.
    if (!Filtrado || Datos.Definiciones.isEmpty())
        return;
    try {
        FiltroCompilado = std::make_unique<TFiltro>(Filtro, Datos.Definiciones);
    } catch (...) {
        Filtrado = false;
        throw;
    }
}

void TTablaMemoria::TEstado::ResolverOrden(const QString& campo)
{
    const QString limpio = campo.trimmed();
    if (limpio.isEmpty()) {
        CampoOrden = -1;
        Orden.clear();
        return;
    }
    if (Datos.Definiciones.isEmpty()) {  // a table that takes its fields from its first load
        CampoOrden = -1;
        Orden = limpio;
        return;
    }
    // Indices is keyed by lower-case name, so the lookup ignores case.
    const auto it = Indices.constFind(limpio.toLower());
    if (it == Indices.constEnd())
        throw EDatabaseError(QStringLiteral("No se puede ordenar por '%1': la tabla no tiene ese campo").arg(limpio));
    CampoOrden = it.value();
    Orden = limpio;
}
