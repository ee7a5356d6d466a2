/*
 * Checks that TListaDatasets packs named in-memory tables into one JSON text and reads them back.
 * Each test builds tables or raw JSON, passes them through ToJsonText or FromJsonText, and checks
 * names, order and loaded rows, or the exact EReadError message for each malformed input.
 * Inflation limits are checked twice. A hand-made zlib bomb checks the limit on one dataset, and
 * BombaListaDatasets checks it on the whole list. In both cases the byte limit is the second
 * argument of FromJsonText.
 */
#include "common/errores.h"
#include "bombadatasets.h"
#include "data/compresion.h"
#include "data/listadatasets.h"
#include "tablasprueba.h"

#include "qtgtest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

TEST(ListaDatasets, IdaYVueltaEnOrdenConNombres)
{
    auto servidor = NuevaTablaAsistencia(QStringLiteral("memServidor"));
    servidor->Open();
    // Codes go in as 25 then 3, so reading back 25, 3 shows that load order is kept rather than
    // sorted.
    for (int codigo : {25, 3})
        AgregarChecada(*servidor, codigo, 2023, 7, 31);
    auto vacia = NuevaTablaAsistencia(QStringLiteral("vacia"));
    vacia->Open();

    TListaDatasets lista;
    lista.Agregar(*servidor);
    // The second table is stored under the given name instead of its own, and an open table with
    // no records still makes a dataset.
    lista.Agregar(*vacia, QStringLiteral("otra"));
    const QByteArray json = lista.ToJsonText();

    const TListaDatasets leida = TListaDatasets::FromJsonText(json);
    ASSERT_EQ(leida.Count(), 2);
    EXPECT_EQ(leida.Nombre(0), QStringLiteral("memServidor"));
    EXPECT_EQ(leida.Nombre(1), QStringLiteral("otra"));
    EXPECT_EQ(leida.IndiceDe(QStringLiteral("otra")), 1);
    auto destino = NuevaTablaAsistencia();
    leida.CargarEn(0, *destino);
    EXPECT_EQ(Columna(*destino, QStringLiteral("Codigo")), QStringList({"25", "3"}));
    // Loading the empty dataset into a table that already holds rows leaves zero records, so
    // CargarEn replaces the contents rather than adding to them.
    leida.CargarEn(1, *destino);
    EXPECT_EQ(destino->RecordCount(), 0);
    // Index 2 is one past the last of the two datasets, and it raises EReadError.
    EXPECT_THROW(leida.CargarEn(2, *destino), EReadError);

    // The data member is the Base64 of the default-level zlib stream of the dataset stream.
    const QJsonObject primero = QJsonDocument::fromJson(json).object().value(QStringLiteral("datasets")).toArray().at(0).toObject();
    EXPECT_EQ(primero.value(QStringLiteral("data")).toString().toLatin1(), ComprimirZlib(servidor->SaveToBytes()).toBase64());
}

TEST(ListaDatasets, ElJsonMalFormadoSeRechazaConClaridad)
{
    // Dropping the last character of this valid Base64 text breaks only the Base64, so that case
    // is rejected before any zlib check runs.
    const QByteArray bueno = ComprimirZlib("abc").toBase64();
    // Six bytes of a real stream start correctly but end early, so inflation reports incomplete
    // data instead of a bad header.
    const QByteArray zlibCortado = ComprimirZlib(QByteArray(1000, 'x')).left(6).toBase64();
    // Two stray bytes after a complete stream are counted and reported, not ignored.
    const QByteArray zlibConCola = QByteArray(ComprimirZlib("abc") + "zz").toBase64();
    // The messages show the order of the checks: JSON parsing, top-level object, "datasets" array,
    // text "name" and "data" in each entry, Base64, then zlib, whose errors add the index and the
    // name. An empty data text decodes to no bytes and counts as incomplete zlib.
    const struct { QByteArray Json; const char* Mensaje; } casos[] = {
        {"", "Lista de datos no válida: no es JSON válido (illegal value en la posición 0)"},
        {"[1]", "Lista de datos no válida: se esperaba un objeto JSON"},
        {"{}", "Lista de datos no válida: el miembro \"datasets\" debe ser un array JSON"},
        {"{\"datasets\":{}}", "Lista de datos no válida: el miembro \"datasets\" debe ser un array JSON"},
        {"{\"datasets\":[5]}", "Lista de datos no válida: el conjunto de datos 0 debe ser un objeto con los textos \"name\" y \"data\""},
        {"{\"datasets\":[{\"name\":\"a\"}]}", "Lista de datos no válida: el conjunto de datos 0 debe ser un objeto con los textos \"name\" y \"data\""},
        {"{\"datasets\":[{\"name\":1,\"data\":\"\"}]}", "Lista de datos no válida: el conjunto de datos 0 debe ser un objeto con los textos \"name\" y \"data\""},
        {"{\"datasets\":[{\"name\":\"a\",\"data\":\"@@@@\"}]}", "Lista de datos no válida: el conjunto de datos 0 no es texto Base64 válido"},
        {"{\"datasets\":[{\"name\":\"a\",\"data\":\"eJ\u00f1=\"}]}", "Lista de datos no válida: el conjunto de datos 0 no es texto Base64 válido"},
        {"{\"datasets\":[{\"name\":\"a\",\"data\":\"" + bueno.left(bueno.size() - 1) + "\"}]}", "Lista de datos no válida: el conjunto de datos 0 no es texto Base64 válido"},
        {"{\"datasets\":[{\"name\":\"a\",\"data\":\"QUJD\"}]}", "Lista de datos no válida: conjunto de datos 0 (\"a\"): Los datos no son datos zlib válidos (incorrect header check)"},
        {"{\"datasets\":[{\"name\":\"a\",\"data\":\"" + zlibCortado + "\"}]}", "Lista de datos no válida: conjunto de datos 0 (\"a\"): Los datos zlib están incompletos"},
        {"{\"datasets\":[{\"name\":\"a\",\"data\":\"" + zlibConCola + "\"}]}", "Lista de datos no válida: conjunto de datos 0 (\"a\"): Sobran 2 bytes tras el final de los datos zlib"},
        {"{\"datasets\":[{\"name\":\"a\",\"data\":\"\"}]}", "Lista de datos no válida: conjunto de datos 0 (\"a\"): Los datos zlib están incompletos"},
    };
    // Every case must throw. Reaching ADD_FAILURE means the input was accepted, and an exception
    // of another type escapes and fails the test.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Json.toStdString());
        try {
            TListaDatasets::FromJsonText(caso.Json);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(caso.Mensaje));
        }
    }
    // The same framing with intact Base64 decodes to the original bytes, and an empty array is a
    // valid list with no datasets.
    EXPECT_EQ(TListaDatasets::FromJsonText("{\"datasets\":[{\"name\":\"a\",\"data\":\"" + bueno + "\"}]}").Datos(0), QByteArray("abc"));
    EXPECT_EQ(TListaDatasets::FromJsonText("{\"datasets\":[]}").Count(), 0);
}

TEST(ListaDatasets, UnDatasetQueInflaDeMasSeRechazaSinReservarlo)
{
    // Ten MiB of zero bytes compress to under 20000 bytes, so a small JSON text inflates to ten
    // times the 1 MiB limit.
    const QByteArray bomba = ComprimirZlib(QByteArray(10 * 1024 * 1024, '\0'));
    EXPECT_LT(bomba.size(), 20000);
    const QByteArray json = QByteArray("{\"datasets\":[{\"name\":\"b\",\"data\":\"" + bomba.toBase64() + "\"}]}");
    try {
        // The message names the limit passed here, 1048576 being 1024 * 1024.
        TListaDatasets::FromJsonText(json, 1024 * 1024);
        ADD_FAILURE();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Lista de datos no válida: conjunto de datos 0 (\"b\"): Los datos descomprimidos pasan de 1048576 bytes"));
    }
    // With the limit set exactly to the inflated size the same text is accepted, so a dataset
    // equal to the limit passes.
    EXPECT_EQ(TListaDatasets::FromJsonText(json, 10 * 1024 * 1024).Datos(0).size(), 10 * 1024 * 1024);
}

}  // namespace

namespace {

TEST(ListaDatasets, LaListaEnteraTieneUnLimiteNoSoloCadaDataset)
{
    // Each dataset is well within the bound; together they are not.
    const QByteArray bomba = BombaListaDatasets(4, 400 * 1024);
    try {
        TListaDatasets::FromJsonText(bomba, 1024 * 1024);
        ADD_FAILURE() << "a list that inflates past the bound in all must be refused";
    } catch (const EReadError& e) {
        // Only the part of the message naming the total limit is compared, so the surrounding
        // wording may change.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("1048576 bytes en total"))) << e.Message().toStdString();
    }
    EXPECT_EQ(TListaDatasets::FromJsonText(BombaListaDatasets(2, 400 * 1024), 1024 * 1024).Count(), 2);
}

}  // namespace
