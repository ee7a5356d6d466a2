/*
 * Checks the binary dataset files of TTablaMemoria. It covers saving and loading by file, stream
 * and bytes, copying structure, and matching a file to a table that has its own fields. It also
 * covers the errors for cut, damaged or foreign files. Failed loads are checked to leave the table
 * closed, and good loads keep the filter and order. Contenido turns every record into variants
 * with nulls marked, so a null read back as an empty value shows up in the comparisons.
 * TablaDeTodosLosTipos gives one field of every type for the round trips.
 */
#include "data/erroresdatos.h"
#include "data/formatodataset.h"
#include "data/suma.h"
#include "tablasprueba.h"

#include "carpetaprueba.h"
#include "qtgtest.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <limits>

namespace {

// One field of every type with one row of extremes, one of empties and one of nulls.
std::unique_ptr<TTablaMemoria> TablaDeTodosLosTipos()
{
    auto tabla = std::make_unique<TTablaMemoria>(QStringLiteral("memTipos"));
    TDefinicionCampo id{QStringLiteral("id"), TTipoCampo::LargeInt};
    // The id is numbered, read-only and the key, and it carries a label, so the round trip must
    // carry these flags.
    id.AutoIncremento = id.SoloLectura = id.Llave = true;
    id.Etiqueta = QStringLiteral("Identificador");
    tabla->AddField(id);
    tabla->AddField(QStringLiteral("Entero"), TTipoCampo::Integer);
    tabla->AddField(QStringLiteral("Largo"), TTipoCampo::LargeInt);
    tabla->AddField(QStringLiteral("Real"), TTipoCampo::Float);
    tabla->AddField(QStringLiteral("Logico"), TTipoCampo::Boolean);
    tabla->AddField(QStringLiteral("Texto"), TTipoCampo::String, 20);
    tabla->AddField(QStringLiteral("Fecha"), TTipoCampo::DateTime);
    tabla->AddField(QStringLiteral("Datos"), TTipoCampo::Blob);
    tabla->Open();

    tabla->Append();
    // The first row holds extremes: the smallest int and the largest 64-bit value, a repeating
    // fraction, and text with quotes, accents and a character outside the basic plane. It also
    // holds a time down to milliseconds and bytes with NUL and CR LF.
    tabla->FieldByName(QStringLiteral("Entero")).SetAsInteger(std::numeric_limits<qint32>::min());
    tabla->FieldByName(QStringLiteral("Largo")).SetAsLargeInt(std::numeric_limits<qint64>::max());
    tabla->FieldByName(QStringLiteral("Real")).SetAsFloat(-1.0 / 3.0);
    tabla->FieldByName(QStringLiteral("Logico")).SetAsBoolean(true);
    tabla->FieldByName(QStringLiteral("Texto")).SetAsString(QStringLiteral("Ñandú \"ü\" € 😀"));
    tabla->FieldByName(QStringLiteral("Fecha")).SetAsDateTime(CodificarFechaHora(2023, 3, 12, 2, 30, 59, 999));
    tabla->FieldByName(QStringLiteral("Datos")).SetAsBytes(QByteArray("\0\xFF\r\n", 4));
    tabla->Post();

    tabla->Append();
    tabla->FieldByName(QStringLiteral("Entero")).SetAsInteger(0);
    // The second row holds zero, the smallest 64-bit value, an empty text, the first day of year 1
    // and empty bytes.
    tabla->FieldByName(QStringLiteral("Largo")).SetAsLargeInt(std::numeric_limits<qint64>::min());
    tabla->FieldByName(QStringLiteral("Real")).SetAsFloat(0.0);
    tabla->FieldByName(QStringLiteral("Logico")).SetAsBoolean(false);
    tabla->FieldByName(QStringLiteral("Texto")).SetAsString(QString());
    tabla->FieldByName(QStringLiteral("Fecha")).SetAsDateTime(CodificarFechaHora(1, 1, 1));
    tabla->FieldByName(QStringLiteral("Datos")).SetAsBytes(QByteArray());
    tabla->Post();

    tabla->Append();  // every field but the numbered id left null
    tabla->Post();
    return tabla;
}

// Every value of every record, as variants with nulls told apart.
QList<QVariantList> Contenido(TTablaMemoria& tabla)
{
    QList<QVariantList> filas;
    for (int r = 0; r < tabla.RecordCount(); ++r) {
        QVariantList fila;
        for (int c = 0; c < tabla.FieldCount(); ++c)
            fila << (tabla.EsNulo(r, c) ? QVariant(QStringLiteral("<null>")) : tabla.Valor(r, c));
        filas << fila;
    }
    return filas;
}

TEST(Archivos, IdaYVueltaDeCadaTipoPorArchivoYPorStream)
{
    TCarpetaPrueba carpeta;
    auto original = TablaDeTodosLosTipos();
    const QString ruta = carpeta.Ruta(QStringLiteral("todos los tipos.fds"));
    original->SaveToFile(ruta);

    TTablaMemoria leida;
    leida.LoadFromFile(ruta);
    EXPECT_EQ(leida.FieldDefs(), original->FieldDefs());
    EXPECT_EQ(Contenido(leida), Contenido(*original));
    // A load leaves the first record current.
    EXPECT_EQ(leida.RecNo(), 1);
    leida.Last();
    leida.Append();
    leida.Post();
    EXPECT_EQ(leida.FieldByName(QStringLiteral("id")).AsLargeInt(), 4);  // numbering goes on after the loaded rows

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    original->SaveToStream(buffer);
    // The stream is rewound before reading; otherwise it would be at its end.
    buffer.seek(0);
    TTablaMemoria porStream;
    porStream.LoadFromStream(buffer);
    EXPECT_EQ(Contenido(porStream), Contenido(*original));
}

TEST(Archivos, GuardarEscribeTodasLasFilasSinImportarFiltroNiOrden)
{
    auto tabla = NuevaTablaAsistencia();
    tabla->Open();
    for (int codigo : {3, 1, 2})
        AgregarChecada(*tabla, codigo, 2023, 7, codigo);
    tabla->SetFilter(QStringLiteral("Codigo = 2"));
    tabla->SetFiltered(true);
    tabla->SetIndexFieldNames(QStringLiteral("Codigo"));
    // The row begun here is still being edited when the bytes are taken.
    tabla->Append();  // a record being appended is not saved
    TTablaMemoria copia;
    copia.LoadFromBytes(tabla->SaveToBytes());
    // All three stored rows come back in insertion order, neither filtered nor sorted.
    EXPECT_EQ(Columna(copia, QStringLiteral("Codigo")), QStringList({"3", "1", "2"}));
}

TEST(Archivos, FiltroYOrdenSiguenEnVigorAlCargarOtroArchivo)
{
    auto primero = NuevaTablaAsistencia();
    primero->Open();
    for (int codigo : {25, 3, 25})
        AgregarChecada(*primero, codigo, 2023, 7, 1);
    auto segundo = NuevaTablaAsistencia();
    segundo->Open();
    for (int codigo : {40, 25, 25, 1, 25})
        AgregarChecada(*segundo, codigo, 2023, 7, 2);

    auto vista = NuevaTablaAsistencia();
    vista->SetFilter(QStringLiteral("Codigo >= 25"));
    vista->SetFiltered(true);
    vista->SetIndexFieldNames(QStringLiteral("Codigo"));
    vista->LoadFromBytes(primero->SaveToBytes());
    // Two of the three rows pass the filter.
    EXPECT_EQ(vista->RecordCount(), 2);
    // Closing keeps the filter and order for the next load.
    vista->Close();
    vista->LoadFromBytes(segundo->SaveToBytes());
    EXPECT_TRUE(vista->Filtered());
    // The rows are sorted by Codigo, and code 1 is filtered out.
    EXPECT_EQ(Columna(*vista, QStringLiteral("Codigo")), QStringList({"25", "25", "25", "40"}));
}

TEST(Archivos, EstructuraDeOtraTablaODeUnArchivo)
{
    TCarpetaPrueba carpeta;
    auto asistencia = NuevaTablaAsistencia();
    asistencia->Open();
    AgregarChecada(*asistencia, 1, 2023, 7, 1);
    asistencia->SaveToFile(carpeta.Ruta(QStringLiteral("a.fds")));

    TTablaMemoria servidor;
    servidor.CopyStructure(*asistencia);
    EXPECT_EQ(servidor.FieldDefs(), asistencia->FieldDefs());
    TTablaMemoria desdeArchivo;
    desdeArchivo.CopyStructureFromFile(carpeta.Ruta(QStringLiteral("a.fds")));
    EXPECT_EQ(desdeArchivo.FieldDefs(), asistencia->FieldDefs());
    // Copying the structure from a file reads only the fields and leaves the table closed.
    EXPECT_FALSE(desdeArchivo.Active());
    EXPECT_THROW(asistencia->CopyStructure(servidor), EDatabaseError);  // open tables keep theirs
}

TEST(Archivos, UnaTablaConCamposPropiosExigeLosMismosCampos)
{
    TTablaMemoria servidor;
    servidor.AddField(QStringLiteral("descripcion"), TTipoCampo::String, 100);
    servidor.AddField(QStringLiteral("Puerto"), TTipoCampo::Integer);
    servidor.AddField(QStringLiteral("IP"), TTipoCampo::String, 20);
    TDefinicionCampo id{QStringLiteral("id_reloj"), TTipoCampo::LargeInt};
    servidor.AddField(id);
    servidor.Open();
    servidor.Append();
    servidor.FieldByName(QStringLiteral("descripcion")).SetAsString(QStringLiteral("Planta norte"));
    servidor.FieldByName(QStringLiteral("IP")).SetAsString(QStringLiteral("127.0.0.1"));
    servidor.FieldByName(QStringLiteral("Puerto")).SetAsInteger(4370);
    servidor.Post();
    const QByteArray bytes = servidor.SaveToBytes();

    TTablaMemoria relojes(QStringLiteral("memRelojes"));
    TDefinicionCampo propio{QStringLiteral("id_reloj"), TTipoCampo::LargeInt};
    propio.AutoIncremento = propio.SoloLectura = propio.Llave = true;
    relojes.AddField(propio);
    relojes.AddField(QStringLiteral("Descripcion"), TTipoCampo::String, 50);
    relojes.AddField(QStringLiteral("IP"), TTipoCampo::String, 20);
    relojes.AddField(QStringLiteral("Puerto"), TTipoCampo::Integer);
    relojes.LoadFromBytes(bytes);  // same names in another order and case: fine
    // The table keeps its own definitions, so its id stays numbered although the data's id is not.
    EXPECT_TRUE(relojes.FieldDefs()[0].AutoIncremento);
    // Values land by name, whatever the column order.
    EXPECT_EQ(relojes.FieldByName(QStringLiteral("Puerto")).AsInteger(), 4370);
    EXPECT_EQ(relojes.FieldByName(QStringLiteral("Descripcion")).AsString(), QStringLiteral("Planta norte"));

    TTablaMemoria otra(QStringLiteral("memRelojes"));
    otra.AddField(QStringLiteral("Descripcion"), TTipoCampo::String, 50);
    otra.AddField(QStringLiteral("Puerto"), TTipoCampo::LargeInt);
    otra.AddField(QStringLiteral("Extra"), TTipoCampo::Integer);
    try {
        otra.LoadFromBytes(bytes);
        ADD_FAILURE();
    } catch (const EDatabaseError& e) {
        // Every difference is listed in one message: a type mismatch, a missing field, and each
        // field of the data the table lacks. The text size of Descripcion, 50 here against 100 in
        // the data, is not reported.
        EXPECT_EQ(e.Message(), QStringLiteral("Los datos no corresponden a los campos de la tabla 'memRelojes': el campo 'Puerto' es Integer "
                                              "en los datos y LargeInt en la tabla; falta el campo 'Extra'; el campo 'IP' no está en "
                                              "la tabla; el campo 'id_reloj' no está en la tabla"));
    }
    // The refused load leaves the table closed.
    EXPECT_FALSE(otra.Active());
}

TEST(Archivos, TruncadoEnCualquierPuntoODanadoFallaYDejaLaTablaCerrada)
{
    auto original = TablaDeTodosLosTipos();
    const QByteArray bytes = original->SaveToBytes();
    auto destino = NuevaTablaAsistencia();
    TTablaMemoria libre;
    // Every prefix, from empty to one byte short, must fail.
    for (qsizetype largo = 0; largo < bytes.size(); ++largo) {
        // The table is opened with good bytes before each try, so each failure must also close an
        // open table.
        libre.LoadFromBytes(original->SaveToBytes());
        EXPECT_THROW(libre.LoadFromBytes(bytes.left(largo)), EReadError) << largo;
        EXPECT_FALSE(libre.Active());
    }
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        QByteArray danado = bytes;
        // XOR with 0x10 flips one bit of one byte at a time, and each such change must be caught.
        danado[i] = static_cast<char>(danado[i] ^ 0x10);
        EXPECT_THROW(libre.LoadFromBytes(danado), EReadError) << i;
        EXPECT_FALSE(libre.Active());
    }
    // A byte after the end is refused too.
    EXPECT_THROW(libre.LoadFromBytes(QByteArray(bytes).append('x')), EReadError);
}

TEST(Archivos, MensajesDeArchivosQueNoSirven)
{
    TCarpetaPrueba carpeta;
    const QString texto = carpeta.Ruta(QStringLiteral("texto.fds"));
    QFile archivo(texto);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    // This is comma-separated text, which lacks the dataset mark at its start.
    archivo.write("DevID,Codigo\r\n1,25\r\n");
    archivo.close();
    TTablaMemoria tabla;
    try {
        tabla.LoadFromFile(texto);
        ADD_FAILURE();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No se puede cargar \"%1\": No es un conjunto de datos: no empieza con la marca "
                                              "de conjunto de datos").arg(texto));
    }
    // What reaches the operator through the general error report is Spanish and names the file.
    const QString ausente = carpeta.Ruta(QStringLiteral("no existe.fds"));
    try {
        tabla.LoadFromFile(ausente);
        ADD_FAILURE();
    } catch (const EFOpenError& e) {
        // Opening a missing file gives a Spanish message naming the file.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("No se puede abrir el archivo \"%1\".").arg(ausente)))
            << e.Message().toStdString();
    }
    EXPECT_FALSE(tabla.Active());
    try {
        // A folder that does not exist makes saving fail.
        NuevaTablaAsistencia()->SaveToFile(carpeta.Ruta(QStringLiteral("no hay carpeta/x.fds")));
        ADD_FAILURE();
    } catch (const EError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("No se puede"))) << e.Message().toStdString();
    }

    const QString cortado = carpeta.Ruta(QStringLiteral("cortado.fds"));
    auto asistencia = NuevaTablaAsistencia();
    asistencia->Open();
    AgregarChecada(*asistencia, 25, 2023, 7, 31);
    asistencia->SaveToFile(cortado);
    QFile corte(cortado);
    // With five bytes gone from the end, the end mark is no longer where the reader looks for it,
    // which the message reports.
    ASSERT_TRUE(corte.resize(corte.size() - 5));
    try {
        tabla.LoadFromFile(cortado);
        ADD_FAILURE();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No se puede cargar \"%1\": Los datos están dañados o incompletos: falta la marca "
                                              "de fin (los datos se cortaron o les sobran bytes)").arg(cortado));
    }
}

TEST(Archivos, UnaCargaQueFallaDejaLaTablaCerradaYUnaBuenaNoAvisaDeNada)
{
    auto asistencia = NuevaTablaAsistencia();
    asistencia->Open();
    AgregarChecada(*asistencia, 25, 2023, 7, 31);
    const QByteArray bytes = asistencia->SaveToBytes();

    // A table that takes its fields from what it loads, with an order and a filter that the
    // loaded fields do not have.
    for (const bool porOrden : {true, false}) {
        SCOPED_TRACE(porOrden ? "order" : "filter");
        // With no fields of its own the table takes them from the data, but its order or filter
        // names Descripcion, which the data lacks.
        TTablaMemoria lista(QStringLiteral("memRelojes"));
        if (porOrden)
            lista.SetIndexFieldNames(QStringLiteral("Descripcion"));
        else {
            lista.SetFilter(QStringLiteral("Descripcion = 'Planta norte'"));
            lista.SetFiltered(true);
        }
        // The load fails on the unknown field, and the table stays closed.
        EXPECT_THROW(lista.LoadFromBytes(bytes), EDatabaseError);
        EXPECT_FALSE(lista.Active());
    }
    TTablaMemoria buena;
    // An order on a field that the data has loads without error.
    buena.SetIndexFieldNames(QStringLiteral("Codigo"));
    EXPECT_NO_THROW(buena.LoadFromBytes(bytes));
    EXPECT_EQ(buena.RecordCount(), 1);
}

TEST(Archivos, LoQueSeGuardaSeVuelveACargar)
{
    // A label the format cannot hold is refused when it is set, not when the file is read.
    auto tabla = NuevaTablaAsistencia();
    // 1025 one-byte characters exceed the 1024 bytes that a label may take.
    EXPECT_THROW(tabla->SetDisplayLabel(QStringLiteral("Codigo"), QString(1025, QLatin1Char('x'))), EDatabaseError);
    // 70000 two-byte characters are refused as well.
    EXPECT_THROW(tabla->SetDisplayLabel(QStringLiteral("Codigo"), QString(70000, QChar(0x00F1))), EDatabaseError);
    tabla->SetDisplayLabel(QStringLiteral("Codigo"), QString(512, QChar(0x00F1)));  // 1024 bytes: fits
    tabla->Open();
    TTablaMemoria copia;
    copia.LoadFromBytes(tabla->SaveToBytes());
    EXPECT_EQ(copia.FieldByName(QStringLiteral("Codigo")).DisplayLabel(), QString(512, QChar(0x00F1)));

    // Names are found trimmed (ordering, the filter), so a name with blanks at its edges is
    // refused everywhere: by AddField and by the loader.
    TTablaMemoria conBlancos;
    EXPECT_THROW(conBlancos.AddField(QStringLiteral("Codigo "), TTipoCampo::Integer), EDatabaseError);
    for (const char* nombre : {" Codig", "Codig ", "Codig\t"}) {
        SCOPED_TRACE(nombre);
        QByteArray cuerpo = copia.SaveToBytes();
        cuerpo.chop(12);  // end mark and checksum, made anew below
        // Each name swapped in has six characters, like Codigo, so the two length bytes before it
        // still match.
        cuerpo.replace(QByteArray("\x06\x00" "Codigo", 8), QByteArray("\x06\x00", 2).append(nombre));
        cuerpo.append("END!");
        // A fresh little-endian checksum over the changed body means only the blank in the name
        // can make the load fail.
        const quint64 suma = qToLittleEndian(SumaXxh64(cuerpo));
        cuerpo.append(reinterpret_cast<const char*>(&suma), sizeof suma);
        try {
            conBlancos.LoadFromBytes(cuerpo);
            ADD_FAILURE() << "loaded";
        } catch (const EReadError& e) {
            // The message says that the name starts or ends with a blank.
            EXPECT_TRUE(e.Message().contains("empieza o termina en blanco")) << e.Message().toStdString();
        }
    }
}

TEST(Archivos, GuardarReemplazaElArchivoYUnFalloDejaElAnterior)
{
    TCarpetaPrueba carpeta;
    const QString ruta = carpeta.Ruta(QStringLiteral("Registros al 2023 07 31 14 05.fds"));
    auto tabla = NuevaTablaAsistencia();
    tabla->Open();
    AgregarChecada(*tabla, 1, 2023, 7, 31);
    tabla->SaveToFile(ruta);
    AgregarChecada(*tabla, 2, 2023, 7, 31);
    // Saving again replaces the file, which then holds both rows.
    tabla->SaveToFile(ruta);
    TTablaMemoria leida;
    leida.LoadFromFile(ruta);
    EXPECT_EQ(leida.RecordCount(), 2);

    EXPECT_THROW(tabla->SaveToFile(carpeta.Ruta(QStringLiteral("no hay carpeta/x.fds"))), EFCreateError);
    // The failed save left no other file behind in the test folder.
    EXPECT_EQ(QDir(carpeta.Ruta()).entryList(QDir::Files), QStringList({"Registros al 2023 07 31 14 05.fds"}));
}

// Same fields, same types: every value and every null goes over as it is, in record order.
TEST(Archivos, AppendRecordsCopiaCadaTipoYLosNulos)
{
    auto origen = TablaDeTodosLosTipos();
    origen->SetIndexFieldNames(QStringLiteral("Entero"));
    TTablaMemoria copia(QStringLiteral("memCopia"));
    for (TDefinicionCampo definicion : origen->FieldDefs()) {
        // Numbering is off in the copy, so the source's ids go over unchanged and both appended
        // sets match the source.
        definicion.AutoIncremento = false;
        copia.AddField(definicion);
    }
    copia.AppendRecords(*origen);
    // Appending twice gives the source's rows twice, one set after the other.
    copia.AppendRecords(*origen);
    const QList<QVariantList> una = Contenido(*origen);
    EXPECT_EQ(Contenido(copia), una + una);
}

// Files of one shape, `filas` rows whose values depend on `semilla`; every seventh row has a null
// in "Real" when `conNulos`. `primero` is the type of the first field.
QString ArchivoDeNumeros(TCarpetaPrueba& carpeta, const QString& nombre, int filas, int semilla,
                         TTipoCampo primero = TTipoCampo::Integer, bool conNulos = false)
{
    TTablaMemoria tabla;
    tabla.AddField(QStringLiteral("Primero"), primero);
    tabla.AddField(QStringLiteral("Largo"), TTipoCampo::LargeInt);
    tabla.AddField(QStringLiteral("Real"), TTipoCampo::Float);
    tabla.AddField(QStringLiteral("Logico"), TTipoCampo::Boolean);
    tabla.Open();
    for (int f = 0; f < filas; ++f) {
        tabla.Append();
        // For row 2 with semilla 3, Primero is 6 (or 6.5 as a real), Largo is 2*3*1000003 =
        // 6000018, Real is 2/3, and Logico is false since 5 % 3 is not 0.
        if (primero == TTipoCampo::Integer)
            tabla.Fields(0).SetAsInteger(f * semilla % 1000);
        else
            tabla.Fields(0).SetAsFloat(f * semilla % 1000 + 0.5);
        tabla.Fields(1).SetAsLargeInt(qint64(f) * semilla * 1000003);
        // With conNulos, rows 0, 7, 14 and so on leave Real null.
        if (!conNulos || f % 7 != 0)
            tabla.Fields(2).SetAsFloat(f / double(semilla));
        tabla.Fields(3).SetAsBoolean((f + semilla) % 3 == 0);
        tabla.Post();
    }
    const QString ruta = carpeta.Ruta(nombre);
    tabla.SaveToFile(ruta);
    return ruta;
}

// A load over open rows takes over their memory: whatever the sizes and types before it, the
// table then holds exactly what a fresh table loads from the file, in as much memory.
TEST(Archivos, CargarSobreFilasAbiertasDaLoMismoQueUnaTablaNueva)
{
    TCarpetaPrueba carpeta;
    const QString grande = ArchivoDeNumeros(carpeta, QStringLiteral("grande.fds"), 140000, 3);
    const QString mediano = ArchivoDeNumeros(carpeta, QStringLiteral("mediano.fds"), 70000, 5, TTipoCampo::Integer, true);
    const QString otroTipo = ArchivoDeNumeros(carpeta, QStringLiteral("real.fds"), 65536, 7, TTipoCampo::Float);
    const QString chico = ArchivoDeNumeros(carpeta, QStringLiteral("chico.fds"), 3, 11);

    TTablaMemoria reusada;
    // One table loads files of alternating sizes and shapes, larger after smaller and back again.
    // After each load it is compared with a fresh table's contents and memory.
    for (const QString& ruta : {grande, mediano, grande, chico, grande}) {
        SCOPED_TRACE(ruta.toStdString());
        reusada.LoadFromFile(ruta);
        TTablaMemoria nueva;
        nueva.LoadFromFile(ruta);
        EXPECT_EQ(Contenido(reusada), Contenido(nueva));
        // Equal memory shows that rows left from an earlier, larger load are not kept.
        EXPECT_EQ(reusada.MemoriaUsada(), nueva.MemoriaUsada());
    }

    // Columns of another type lend nothing: the reals come out as reals.
    const auto bytes = [](const QString& ruta) {
        QFile archivo(ruta);
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    };
    TDatosTabla enteros = LeerDataset(bytes(grande));
    // The integer file's columns are handed over for reuse by a load whose first column is real.
    const TDatosTabla reales = LeerDataset(bytes(otroTipo), enteros.SoltarColumnas());
    const TDatosTabla esperados = LeerDataset(bytes(otroTipo));
    ASSERT_EQ(reales.Filas, esperados.Filas);
    // Every 997th row is sampled.
    for (int f = 0; f < reales.Filas; f += 997)
        for (size_t c = 0; c < reales.Columnas.size(); ++c)
            EXPECT_EQ(reales.Columnas[c].Leer(f), esperados.Columnas[c].Leer(f)) << f << ' ' << c;
}

// More rows than a storage block and more bytes than one piece of the written stream: the
// file holds exactly the bytes of SaveToBytes and every text comes back in its row.
TEST(Archivos, UnaTablaGrandeDeTextosVaYVuelveEnSuOrden)
{
    TCarpetaPrueba carpeta;
    const QString ruta = carpeta.Ruta(QStringLiteral("grande.fds"));
    TTablaMemoria tabla(QStringLiteral("memGrande"));
    tabla.AddField(QStringLiteral("Numero"), TTipoCampo::Integer);
    tabla.AddField(QStringLiteral("Texto"), TTipoCampo::String);
    tabla.Open();
    constexpr int filas = 70000;
    for (int f = 0; f < filas; ++f) {
        tabla.Append();
        tabla.Fields(0).SetAsInteger(f * 3);
        tabla.Fields(1).SetAsString(QStringLiteral("fila número %1").arg(f));
        tabla.Post();
    }
    tabla.SaveToFile(ruta);
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // Writing to a file gives the same bytes as saving to memory.
    EXPECT_EQ(archivo.readAll(), tabla.SaveToBytes());

    TTablaMemoria leida;
    leida.LoadFromFile(ruta);
    ASSERT_EQ(leida.RecordCount(), filas);
    // The check covers the first rows, the two around 65536 and the last.
    for (int f : {0, 1, 65535, 65536, filas - 1}) {
        EXPECT_EQ(leida.Valor(f, 0).toInt(), f * 3);
        EXPECT_EQ(leida.Texto(f, 1), QStringLiteral("fila número %1").arg(f));
    }
}

}  // namespace
