// AgregarFilas must leave a table exactly as Append, the setters and Post row by row do:
// the same stored rows, current record, and the same error after the same rows.
#include "data/columnanueva.h"
#include "data/erroresdatos.h"
#include "tablasprueba.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// This builds an integer column. Tipo is left at its default, and only Fechas and Textos set one.
TColumnaNueva Enteros(int campo, std::vector<qint32> valores)
{
    TColumnaNueva c;
    c.Campo = campo;
    c.Enteros = std::move(valores);
    return c;
}

TColumnaNueva Fechas(int campo, std::vector<double> valores)
{
    TColumnaNueva c;
    c.Campo = campo;
    c.Tipo = TTipoCampo::DateTime;
    c.Dobles = std::move(valores);
    return c;
}

// A text column keeps each distinct text once. Enteros holds, for each row, the index of that
// row's text in Textos.
TColumnaNueva Textos(int campo, std::vector<QString> distintos, std::vector<qint32> posiciones)
{
    TColumnaNueva c;
    c.Campo = campo;
    c.Tipo = TTipoCampo::String;
    c.Textos = std::move(distintos);
    c.Enteros = std::move(posiciones);
    return c;
}

// What AgregarFilas stands for: one Append, one setter a column in their order, one Post.
void AgregarUnaAUna(TTablaMemoria& tabla, const std::vector<TColumnaNueva>& columnas)
{
    // The first column's row count drives the loop, and every column is taken to be that long.
    for (int f = 0; f < columnas.front().Filas(); ++f) {
        tabla.Append();
        try {
            for (const TColumnaNueva& c : columnas) {
                TCampo campo = tabla.Fields(c.Campo);
                if (c.Tipo == TTipoCampo::Integer)
                    campo.SetAsInteger(c.Enteros[size_t(f)]);
                else if (c.Tipo == TTipoCampo::DateTime)
                    campo.SetAsDateTime(c.Dobles[size_t(f)]);
                else
                    campo.SetAsString(c.Textos[size_t(c.Enteros[size_t(f)])]);
            }
            tabla.Post();
        } catch (...) {
            // Cancel drops the half-filled row, so the table is back to browsing before the error
            // reaches Aplicar.
            tabla.Cancel();
            throw;
        }
    }
}

// These are what the comparison looks at after adding: the saved bytes of every row, the current
// record, the record count and the message of any error thrown.
struct TResultado {
    QByteArray Filas;
    int RecNo = 0;
    int Registros = 0;
    std::optional<QString> Error;
};

TResultado Aplicar(TTablaMemoria& tabla, const std::function<void()>& agregar)
{
    TResultado r;
    try {
        // Only EError is caught here; anything else escapes and fails the test.
        agregar();
    } catch (const EError& e) {
        r.Error = e.Message();
    }
    r.Filas = tabla.SaveToBytes();
    r.RecNo = tabla.RecNo();
    r.Registros = tabla.RecordCount();
    return r;
}

struct TCaso {
    const char* Nombre;
    std::function<std::unique_ptr<TTablaMemoria>()> Tabla;  // open, maybe with rows
    std::vector<TColumnaNueva> Columnas;
    bool Falla;
};

std::unique_ptr<TTablaMemoria> AsistenciaCon(const QString& filtro, const QString& orden)
{
    auto tabla = NuevaTablaAsistencia();
    tabla->SetFilter(filtro);
    // Filtering is switched on only for a non-empty filter.
    tabla->SetFiltered(!filtro.isEmpty());
    tabla->SetIndexFieldNames(orden);
    tabla->Open();
    // Three rows with codes 7, 2 and 9, each on the day of its code, give ordering and filters
    // rows to sort and drop.
    for (int codigo : {7, 2, 9})
        AgregarChecada(*tabla, codigo, 2024, 3, codigo);
    // A current record other than the last shows where each way of adding leaves it.
    tabla->SetRecNo(2);
    return tabla;
}

// Codes as texts (one empty: null), the rest as numbers, on every field of the table.
std::vector<TColumnaNueva> Checadas(std::vector<QString> codigos, std::vector<qint32> posiciones)
{
    // There is one row per position.
    const int n = int(posiciones.size());
    std::vector<TColumnaNueva> columnas;
    // Field 0 is 1 on every row.
    columnas.push_back(Enteros(0, std::vector<qint32>(size_t(n), 1)));
    columnas.push_back(Textos(1, std::move(codigos), std::move(posiciones)));
    for (int campo = 2; campo < 12; ++campo) {
        if (campo == 10) {
            std::vector<double> fechas;
            for (int f = 0; f < n; ++f)
                fechas.push_back(CodificarFechaHora(2024, 4, 1 + f % 28, f % 24, 30));
            columnas.push_back(Fechas(campo, fechas));
        } else {
            std::vector<qint32> valores;
            for (int f = 0; f < n; ++f)
                valores.push_back((f * 7 + campo) % 13);
            columnas.push_back(Enteros(campo, valores));
        }
    }
    return columnas;
}

std::unique_ptr<TTablaMemoria> TablaRara()
{
    auto tabla = std::make_unique<TTablaMemoria>(QStringLiteral("memRara"));
    TDefinicionCampo id{QStringLiteral("id"), TTipoCampo::Integer};
    id.AutoIncremento = true;
    tabla->AddField(id);
    // The field holds three characters at most, so "abcd" in the tests is too long for it.
    tabla->AddField(QStringLiteral("Texto"), TTipoCampo::String, 3);
    tabla->AddField(QStringLiteral("Real"), TTipoCampo::Float);
    tabla->AddField(QStringLiteral("Logico"), TTipoCampo::Boolean);
    TDefinicionCampo fija{QStringLiteral("Fija"), TTipoCampo::Integer};
    // The table's other fields carry no such flags.
    fija.SoloLectura = true;
    tabla->AddField(fija);
    tabla->Open();
    return tabla;
}

TEST(AgregarFilas, DejaLaTablaComoAgregarFilaPorFila)
{
    // Each case builds two fresh tables, adds rows to one row by row and to the other with
    // AgregarFilas, and Falla says whether the row-by-row way must fail. Positions 0, 0, 1, 0 put
    // "x3" in the third row, so two rows are posted before that error and both ways must keep
    // them. The TablaRara cases put numbers into a real field, texts into a boolean and values
    // into a read-only field; with "quizá" first, its error comes before the read-only field is
    // reached.
    const std::vector<TCaso> casos = {
        {"sin filtro ni orden", [] { return AsistenciaCon({}, {}); },
         Checadas({QStringLiteral("12"), QString(), QStringLiteral("5")}, {0, 1, 2, 0, 2, 0}), false},
        {"con orden", [] { return AsistenciaCon({}, QStringLiteral("Codigo")); },
         Checadas({QStringLiteral("8"), QStringLiteral("2")}, {0, 1, 1, 0}), false},
        {"con filtro que deja pasar algunas", [] { return AsistenciaCon(QStringLiteral("Codigo > 4"), QStringLiteral("Dia")); },
         Checadas({QStringLiteral("8"), QStringLiteral("2")}, {0, 1, 0, 1}), false},
        {"con filtro que no deja pasar ninguna", [] { return AsistenciaCon(QStringLiteral("Codigo > 4"), {}); },
         Checadas({QStringLiteral("1"), QStringLiteral("2")}, {0, 1}), false},
        {"un texto que no es número a media carga", [] { return AsistenciaCon({}, {}); },
         Checadas({QStringLiteral("3"), QStringLiteral("x3")}, {0, 0, 1, 0}), true},
        {"numeración, tipos convertidos y un texto largo",
         [] { return TablaRara(); },
         {Textos(1, {QStringLiteral("ab"), QStringLiteral("abcd")}, {0, 0, 1}), Enteros(2, {1, 2, 3}),
          Textos(3, {QStringLiteral("True"), QStringLiteral("False")}, {0, 1, 0})},
         true},
        {"un campo de solo lectura", [] { return TablaRara(); }, {Enteros(2, {1, 2}), Enteros(4, {1, 2})}, true},
        {"un error antes del campo de solo lectura", [] { return TablaRara(); },
         {Textos(3, {QStringLiteral("quizá")}, {0}), Enteros(4, {1})}, true},
    };
    for (const TCaso& caso : casos) {
        // Any failure names its case.
        SCOPED_TRACE(caso.Nombre);
        auto porFilas = caso.Tabla();
        auto enBloque = caso.Tabla();
        const TResultado esperado = Aplicar(*porFilas, [&] { AgregarUnaAUna(*porFilas, caso.Columnas); });
        // The same column vectors feed both ways.
        const TResultado obtenido = Aplicar(*enBloque, [&] { enBloque->AgregarFilas(caso.Columnas); });
        EXPECT_EQ(esperado.Error.has_value(), caso.Falla);
        EXPECT_EQ(obtenido.Error, esperado.Error);
        EXPECT_EQ(obtenido.Filas, esperado.Filas);
        EXPECT_EQ(obtenido.RecNo, esperado.RecNo);
        EXPECT_EQ(obtenido.Registros, esperado.Registros);
        // After AgregarFilas, failed or not, the table is back in browse state.
        EXPECT_EQ(enBloque->State(), TEstadoTabla::Browse);
    }
}

TEST(AgregarFilas, UnaTablaCerradaOColumnasQueNoEncajanSeNieganYNadaQueAgregarNoHaceNada)
{
    auto tabla = NuevaTablaAsistencia();
    // A closed table refuses real rows.
    EXPECT_THROW(tabla->AgregarFilas(Checadas({QStringLiteral("1")}, {0})), EDatabaseError);
    // No columns, or columns without rows, do nothing even on a closed table.
    tabla->AgregarFilas({});
    tabla->AgregarFilas(Checadas({}, {}));
    tabla->Open();
    tabla->AgregarFilas(Checadas({}, {}));
    const std::vector<std::vector<TColumnaNueva>> malas = {
        {Textos(1, {QStringLiteral("1")}, {1})},    // a text that is not there
        {Enteros(0, {1, 2}), Enteros(2, {1})},      // columns of different lengths
        {Enteros(12, {1})},                         // no such field
    };
    for (const auto& columnas : malas)
        EXPECT_THROW(tabla->AgregarFilas(columnas), EDatabaseError);
    // None of the refusals added a row to the open table.
    EXPECT_EQ(tabla->RecordCount(), 0);
}

}  // namespace
