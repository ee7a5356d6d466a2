/*
 * Checks sorting, Locate and navigation in TTablaMemoria. TablaCodigos gives each record a Dia
 * equal to its load position, so after a sort the Dia column shows where each record came from and
 * whether equal keys kept their order. The tests cover ascending order for each field type with
 * nulls first, and a failed sort that keeps the previous one. They also cover where appended
 * records land under a sort, and Locate within the current order and filter. Cursor bounds, record
 * numbers, Cancel, and AppendRecords copying what a filtered, sorted source shows are covered as
 * well.
 */
#include "data/erroresdatos.h"
#include "tablasprueba.h"

#include "qtgtest.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TTablaMemoria> TablaCodigos(std::initializer_list<int> codigos)
{
    auto tabla = NuevaTablaAsistencia();
    tabla->Open();
    // Days start at 1 and go up by one per record, so each Dia is that record's load position.
    int dia = 1;
    for (int codigo : codigos)
        AgregarChecada(*tabla, codigo, 2023, 7, dia++);
    return tabla;
}

TEST(Orden, EsAscendenteYEstableYSinOrdenVuelveAlDeCarga)
{
    auto tabla = TablaCodigos({30, 10, 20, 10, 30, -5});
    tabla->SetIndexFieldNames(QStringLiteral("Codigo"));
    EXPECT_EQ(Columna(*tabla, QStringLiteral("Codigo")), QStringList({"-5", "10", "10", "20", "30", "30"}));
    // equal codes keep load order: the days tell
    EXPECT_EQ(Columna(*tabla, QStringLiteral("Dia")), QStringList({"6", "2", "4", "3", "1", "5"}));
    // An empty list of index fields removes the sort, and the records go back to load order.
    tabla->SetIndexFieldNames(QString());
    EXPECT_EQ(Columna(*tabla, QStringLiteral("Dia")), QStringList({"1", "2", "3", "4", "5", "6"}));
}

TEST(Orden, CadaTipoOrdenaPorSuValorYLosNulosVanPrimero)
{
    TTablaMemoria tabla;
    tabla.AddField(QStringLiteral("Texto"), TTipoCampo::String);
    tabla.AddField(QStringLiteral("Real"), TTipoCampo::Float);
    tabla.AddField(QStringLiteral("Largo"), TTipoCampo::LargeInt);
    tabla.AddField(QStringLiteral("Fecha"), TTipoCampo::DateTime);
    tabla.AddField(QStringLiteral("Logico"), TTipoCampo::Boolean);
    tabla.AddField(QStringLiteral("N"), TTipoCampo::Integer);
    tabla.Open();
    // The third row sets every field from an empty text, and it comes first under every sort.
    const struct { const char* Texto; const char* Real; const char* Largo; const char* Fecha; const char* Logico; } filas[] = {
        {"beta", "2.5", "5000000000", "2023-07-31 10:00:00", "true"},
        {"Alfa", "-1e10", "-3", "1899-12-29", "false"},
        {"", "", "", "", ""},
        {"alfa", "0", "9223372036854775807", "2023-07-31 09:00:00", "true"},
        {"Beta", "-0.5", "-9223372036854775808", "2100-01-01", "false"},
    };
    int n = 0;
    for (const auto& f : filas) {
        tabla.Append();
        tabla.FieldByName(QStringLiteral("Texto")).SetAsString(QLatin1String(f.Texto));
        tabla.FieldByName(QStringLiteral("Real")).SetAsString(QLatin1String(f.Real));
        tabla.FieldByName(QStringLiteral("Largo")).SetAsString(QLatin1String(f.Largo));
        tabla.FieldByName(QStringLiteral("Fecha")).SetAsString(QLatin1String(f.Fecha));
        tabla.FieldByName(QStringLiteral("Logico")).SetAsString(QLatin1String(f.Logico));
        // N numbers the rows 0 to 4 in load order, and each expected order below is a list of N.
        tabla.FieldByName(QStringLiteral("N")).SetAsInteger(n++);
        tabla.Post();
    }
    tabla.FieldByName(QStringLiteral("Texto"));
    // Real sorts -1e10 (1), -0.5 (4), 0 (3), 2.5 (0). Largo spans the whole 64-bit range, with the
    // minimum (4) first and the maximum (3) last. Fecha puts 09:00 before 10:00 on the same day.
    // Logico puts false before true and keeps load order within each.
    const struct { const char* Campo; QStringList Orden; } casos[] = {
        {"Texto", {"2", "1", "3", "0", "4"}},  // empty text first, then without regard to case, stable
        {"Real", {"2", "1", "4", "3", "0"}},
        {"Largo", {"2", "4", "1", "0", "3"}},
        {"Fecha", {"2", "1", "3", "0", "4"}},
        {"Logico", {"2", "1", "4", "0", "3"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Campo);
        tabla.SetIndexFieldNames(QLatin1String(caso.Campo));
        EXPECT_EQ(Columna(tabla, QStringLiteral("N")), caso.Orden);
    }
}

TEST(Orden, CampoDesconocidoFallaYDejaElOrdenAnterior)
{
    auto tabla = TablaCodigos({2, 1});
    tabla->SetIndexFieldNames(QStringLiteral("Codigo"));
    // The misspelt field throws EDatabaseError before anything changes, so both the index names
    // and the sorted rows stay as they were.
    EXPECT_THROW(tabla->SetIndexFieldNames(QStringLiteral("Codig")), EDatabaseError);
    EXPECT_EQ(tabla->IndexFieldNames(), QStringLiteral("Codigo"));
    EXPECT_EQ(Columna(*tabla, QStringLiteral("Codigo")), QStringList({"1", "2"}));
}

TEST(Orden, LosAgregadosEntranEnSuLugarDespuesDeLosIguales)
{
    auto tabla = TablaCodigos({30, 10});
    tabla->SetIndexFieldNames(QStringLiteral("Codigo"));
    // With codes sorted, the new 10 lands after the existing 10, so it becomes record 2 and the
    // days read 2, 9, 1. The cursor is left on the appended record.
    AgregarChecada(*tabla, 10, 2023, 7, 9);
    EXPECT_EQ(tabla->RecNo(), 2);
    EXPECT_EQ(Columna(*tabla, QStringLiteral("Dia")), QStringList({"2", "9", "1"}));
}

TEST(Orden, LocateBuscaElPrimeroEnElOrdenYDentroDelFiltro)
{
    auto tabla = TablaCodigos({25, 7, 25, 25, 3});
    // The filter is set while the table is sorted by Dia, and it still applies after the sort
    // changes to Codigo. Dia > 1 drops the first 25.
    tabla->SetIndexFieldNames(QStringLiteral("Dia"));
    tabla->SetFilter(QStringLiteral("Dia > 1"));
    tabla->SetFiltered(true);
    tabla->SetIndexFieldNames(QStringLiteral("Codigo"));
    // records in order: 3 (day 5), 7 (day 2), 25 (day 3), 25 (day 4)
    EXPECT_TRUE(tabla->Locate(QStringLiteral("Codigo"), QStringLiteral("25")));
    EXPECT_EQ(tabla->RecNo(), 3);
    EXPECT_EQ(tabla->FieldByName(QStringLiteral("Dia")).AsInteger(), 3);
    tabla->Last();
    EXPECT_TRUE(tabla->Locate(QStringLiteral("Codigo"), 25));  // always from the first record
    EXPECT_EQ(tabla->RecNo(), 3);
    // A Locate that finds nothing leaves the cursor where it was.
    EXPECT_FALSE(tabla->Locate(QStringLiteral("Codigo"), 99));
    EXPECT_EQ(tabla->RecNo(), 3);
    // A text that cannot be converted for the integer field throws EConvertError, while "25" above
    // converts.
    EXPECT_THROW(tabla->Locate(QStringLiteral("Codigo"), QStringLiteral("abc")), EConvertError);
}

TEST(Orden, LocateDeTextoExactoOSinMayusculasOParcial)
{
    TTablaMemoria relojes;
    relojes.AddField(QStringLiteral("Descripcion"), TTipoCampo::String, 50);
    relojes.Open();
    for (const char* d : {"Planta norte", "planta", "Oficinas centrales"}) {
        relojes.Append();
        relojes.FieldByName(QStringLiteral("Descripcion")).SetAsString(QLatin1String(d));
        relojes.Post();
    }
    // By default the whole text is compared with case, so "planta norte" misses "Planta norte" and
    // "planta" matches only record 2.
    EXPECT_FALSE(relojes.Locate(QStringLiteral("Descripcion"), QStringLiteral("planta norte")));
    EXPECT_TRUE(relojes.Locate(QStringLiteral("Descripcion"), QStringLiteral("planta")));
    EXPECT_EQ(relojes.RecNo(), 2);
    EXPECT_TRUE(relojes.Locate(QStringLiteral("Descripcion"), QStringLiteral("planta norte"), {.SinMayusculas = true}));
    EXPECT_EQ(relojes.RecNo(), 1);
    // With Parcial a shorter text can match, here "ofi" against "Oficinas centrales".
    EXPECT_TRUE(relojes.Locate(QStringLiteral("Descripcion"), QStringLiteral("ofi"), {.SinMayusculas = true, .Parcial = true}));
    EXPECT_EQ(relojes.RecNo(), 3);
}

TEST(Navegacion, FinInicioYNumeroDeRegistro)
{
    auto tabla = TablaCodigos({1, 2, 3});
    tabla->First();
    EXPECT_TRUE(tabla->Bof());
    EXPECT_FALSE(tabla->Eof());
    // Prior on the first record stays there and sets Bof.
    tabla->Prior();
    EXPECT_TRUE(tabla->Bof());
    EXPECT_EQ(tabla->RecNo(), 1);
    // Last sets Eof without leaving the last record, so RecNo is 3.
    tabla->Last();
    EXPECT_TRUE(tabla->Eof());
    EXPECT_EQ(tabla->RecNo(), 3);
    tabla->SetRecNo(2);
    EXPECT_EQ(tabla->FieldByName(QStringLiteral("Codigo")).AsInteger(), 2);
    // Next past the last record sets Eof and stays at record 3.
    tabla->Next();
    tabla->Next();
    EXPECT_TRUE(tabla->Eof());
    EXPECT_EQ(tabla->RecNo(), 3);
    // Deleting the last record moves the cursor to the new last one, record 2.
    tabla->Delete();
    EXPECT_EQ(tabla->RecordCount(), 2);
    EXPECT_EQ(tabla->RecNo(), 2);
    // On an open but empty table both Bof and Eof hold, and RecNo is 0.
    tabla->EmptyDataSet();
    EXPECT_TRUE(tabla->Eof());
    EXPECT_TRUE(tabla->Bof());
    EXPECT_EQ(tabla->RecNo(), 0);
    EXPECT_TRUE(tabla->IsEmpty());
    tabla->Close();
    // Moving in a closed table throws EDatabaseError, while RecordCount just returns 0.
    EXPECT_THROW(tabla->First(), EDatabaseError);
    EXPECT_EQ(tabla->RecordCount(), 0);
}

TEST(Navegacion, CancelOlvidaElRegistroAgregadoYElEditado)
{
    auto tabla = TablaCodigos({1});
    tabla->Append();
    tabla->FieldByName(QStringLiteral("Codigo")).SetAsInteger(9);
    // Cancel after Append drops the unposted record, and after Edit it restores the posted value.
    tabla->Cancel();
    EXPECT_EQ(tabla->RecordCount(), 1);
    tabla->Edit();
    tabla->FieldByName(QStringLiteral("Codigo")).SetAsInteger(9);
    EXPECT_EQ(tabla->FieldByName(QStringLiteral("Codigo")).AsInteger(), 9);
    tabla->Cancel();
    EXPECT_EQ(tabla->FieldByName(QStringLiteral("Codigo")).AsInteger(), 1);
}

TEST(Navegacion, AppendRecordsCopiaLoQueElFiltroDejaEnSuOrden)
{
    auto origen = TablaCodigos({30, 10, 20, 10});
    origen->SetFilter(QStringLiteral("Codigo <> 20"));
    origen->SetFiltered(true);
    origen->SetIndexFieldNames(QStringLiteral("Codigo"));
    auto servidor = NuevaTablaAsistencia(QStringLiteral("memServidor"));
    // The filter drops code 20, and the sort gives 10 (day 2), 10 (day 4), 30 (day 1). The copy
    // keeps that order, not the source's load order.
    servidor->AppendRecords(*origen);
    EXPECT_EQ(Columna(*servidor, QStringLiteral("Dia")), QStringList({"2", "4", "1"}));
}

}  // namespace
