// The client data module against a scripted HTTP server on 127.0.0.1: the connection test,
// the opening of the server tables from the server or from their cache files, and what a
// failure leaves behind.
#include "carpetaprueba.h"
#include "common/archivotexto.h"
#include "common/errores.h"
#include "config/rutas.h"
#include "data/listadatasets.h"
#include "data/tablamemoria.h"
#include "seamprueba.h"
#include "server/conexionrest.h"
#include "server/dmcliente.h"
#include "servidorguionado.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Wraps a value in the reply envelope: Resultado("1") gives {"result":[1]}.
QByteArray Resultado(const QByteArray& valor)
{
    return "{\"result\":[" + valor + "]}";
}

// A dataset list holding one table with the given fields (all texts) and rows.
QByteArray ListaDeTextos(const QStringList& campos, const QList<QStringList>& filas)
{
    // Fields are added before Open, all as strings of size 100. Each row must have at least as
    // many entries as there are fields, since it is read by column index.
    TTablaMemoria tabla(QStringLiteral("lista"));
    for (const QString& c : campos)
        tabla.AddField(c, TTipoCampo::String, 100);
    tabla.Open();
    for (const QStringList& fila : filas) {
        tabla.Append();
        for (int i = 0; i < campos.size(); ++i)
            tabla.FieldByName(campos.at(i)).SetAsString(fila.at(i));
        tabla.Post();
    }
    TListaDatasets lista;
    lista.Agregar(tabla);
    return lista.ToJsonText();
}

// An unreadable or missing file gives an empty array, so a missing file and an empty one compare
// equal.
QByteArray Bytes(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The data folder is pointed into the test's own folder and cleared again in TearDown, so no later
// test writes there. The tests read the message boxes the module raises from FSeam->Cajas.
class ModuloDatos : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstablecerRutaDatos(FDir.Ruta(QStringLiteral("datos")));
    }
    void TearDown() override { EstablecerRutaDatos(QString()); }

    // A module whose server is at the given port of 127.0.0.1.
    std::unique_ptr<TdmCliente> Modulo(quint16 puerto)
    {
        // Each call rewrites config.ini with the given port; the module reads it when it is built.
        GuardarLineas(FDir.Ruta(QStringLiteral("config.ini")),
                      {QStringLiteral("[rest]"), QStringLiteral("IP=127.0.0.1"), QStringLiteral("Puerto=%1").arg(puerto)});
        return std::make_unique<TdmCliente>(nullptr, FDir.Ruta(QStringLiteral("config.ini")));
    }

    // A port where nothing listens.
    static quint16 PuertoCerrado()
    {
        // With no port given, listen takes a free one; the listener is destroyed on return, so
        // nothing listens there afterwards.
        QTcpServer s;
        s.listen(QHostAddress::LocalHost);
        return s.serverPort();
    }

    void CrearRelojesDat(const QString& ruta, const QStringList& descripciones)
    {
        auto modulo = Modulo(PuertoCerrado());
        TTablaMemoria& t = modulo->memRelojes();
        t.Open();
        for (const QString& d : descripciones) {
            t.Append();
            t.FieldByName(QStringLiteral("Descripcion")).SetAsString(d);
            t.FieldByName(QStringLiteral("IP")).SetAsString(QStringLiteral("127.0.0.1"));
            t.FieldByName(QStringLiteral("Puerto")).SetAsInteger(4370);
            t.Post();
        }
        t.SaveToFile(ruta);
    }

    TCarpetaPrueba FDir;
    TSeamPruebaInstalado FSeam;
};

// The echo must come back exactly as sent, so a lower-case answer means no connection. It still
// leaves ErrorMsg empty; only a failed connection fills it.
TEST_F(ModuloDatos, PruebaDeConexionDistingueMayusculasYGuardaElError)
{
    TServidorGuionado servidor;
    auto modulo = Modulo(servidor.Puerto());
    servidor.Responder(200, "OK", Resultado("\"Prueba Servidor Quil ERP Solution\""));
    EXPECT_TRUE(modulo->HayConexionServer());
    EXPECT_EQ(modulo->ErrorMsg(), "");
    servidor.Responder(200, "OK", Resultado("\"prueba servidor quil erp solution\""));
    EXPECT_FALSE(modulo->HayConexionServer());
    EXPECT_EQ(modulo->ErrorMsg(), "");
    EXPECT_TRUE(servidor.Peticiones().at(0).LineaInicial.contains(
        "/datasnap/rest/TQuilServerMethods/EchoString/Prueba%20Servidor%20Quil%20ERP%20Solution"));

    // Even when the connection fails, no message box is raised: the failure is kept in ErrorMsg.
    auto sinServidor = Modulo(PuertoCerrado());
    EXPECT_FALSE(sinServidor->HayConexionServer());
    EXPECT_NE(sinServidor->ErrorMsg(), "");
    EXPECT_TRUE(FSeam->Cajas.isEmpty()) << "the test itself tells nobody";
}

// With the cache file present and no download asked for, the table is loaded from the file: no
// request, two rows, the first "Planta".
TEST_F(ModuloDatos, ConArchivoEnCacheNoPreguntaAlServidor)
{
    TServidorGuionado servidor;
    auto modulo = Modulo(servidor.Puerto());
    CrearRelojesDat(modulo->Relojes().Archivo(), {QStringLiteral("Planta"), QStringLiteral("Recepcion")});
    modulo->AbrirListaRelojes(false);
    EXPECT_TRUE(servidor.Peticiones().isEmpty());
    EXPECT_TRUE(FSeam->Cajas.isEmpty());
    ASSERT_TRUE(modulo->memRelojes().Active());
    EXPECT_EQ(modulo->memRelojes().RecordCount(), 2);
    EXPECT_EQ(modulo->memRelojes().FieldByName(QStringLiteral("Descripcion")).AsString(), "Planta");
}

// The first open reads the cache; the forced download then fails on the closed port.
TEST_F(ModuloDatos, DescargaFallidaConservaLaCacheYDejaLaTablaCerrada)
{
    auto modulo = Modulo(PuertoCerrado());
    const QString archivo = modulo->Relojes().Archivo();
    CrearRelojesDat(archivo, {QStringLiteral("Planta")});
    // The cache's bytes are taken before the failed download, so it can be shown that the failure
    // leaves the file untouched.
    const QByteArray antes = Bytes(archivo);
    modulo->AbrirListaRelojes(false);
    ASSERT_TRUE(modulo->memRelojes().Active());

    modulo->AbrirListaRelojes(true);
    // A failed download raises exactly one box, and the table is left closed.
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_TRUE(FSeam->Cajas[0].Texto.startsWith(
        "Ocurrio un problema al obtener la base de datos.\r\n\r\nMensaje de error (sistema): \""));
    EXPECT_EQ(FSeam->Cajas[0].Flags, 16);
    EXPECT_FALSE(modulo->memRelojes().Active());
    EXPECT_EQ(Bytes(archivo), antes);
}

// A partial list without CodigoCompleto is taken without a box and saved as "empleados
// parcial.dat". The table has exactly the fields sent, so FieldIndex of the absent field is -1.
TEST_F(ModuloDatos, ListaParcialSinCodigoCompletoSeGuardaSinError)
{
    TServidorGuionado servidor;
    auto modulo = Modulo(servidor.Puerto());
    servidor.Responder(200, "OK",
                       Resultado(ListaDeTextos({"NombreCompleto", "Tarjeta_Acceso", "Empresa"},
                                               {{"Ana Ruiz", "0012345", "Quil"}})));
    modulo->AbrirPersonal(lpParcial, true);
    // On failure, the texts of the boxes are printed.
    EXPECT_TRUE(FSeam->Cajas.isEmpty()) << FSeam->Textos().join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(modulo->Personal().ArchivoParcial()));
    EXPECT_TRUE(modulo->Personal().ArchivoParcial().endsWith("/empleados parcial.dat"));
    ASSERT_TRUE(modulo->memEmpleadosParcial().Active());
    EXPECT_EQ(modulo->memEmpleadosParcial().FieldByName("Tarjeta_Acceso").AsString(), "0012345");
    EXPECT_EQ(modulo->memEmpleadosParcial().FieldIndex("CodigoCompleto"), -1);

    // The next list may come with another structure: the table takes it.
    servidor.Responder(200, "OK", Resultado(ListaDeTextos({"CodigoCompleto"}, {{"7"}, {"8"}})));
    modulo->AbrirPersonal(lpParcial, true);
    EXPECT_TRUE(FSeam->Cajas.isEmpty());
    EXPECT_EQ(modulo->memEmpleadosParcial().RecordCount(), 2);
}

// A clock list with an unexpected field ("Nombre") is refused: one box, the table closed, and no
// cache file written.
TEST_F(ModuloDatos, ListaDeRelojesDeOtraFormaEsUnError)
{
    TServidorGuionado servidor;
    auto modulo = Modulo(servidor.Puerto());
    servidor.Responder(200, "OK", Resultado(ListaDeTextos({"Nombre"}, {{"x"}})));
    modulo->AbrirListaRelojes(true);
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_TRUE(FSeam->Cajas[0].Texto.startsWith("Ocurrio un problema al obtener la base de datos."));
    EXPECT_FALSE(modulo->memRelojes().Active());
    EXPECT_FALSE(QFile::exists(modulo->Relojes().Archivo()));
}

// Building TQuilRelojes with no owner throws EError; FAIL() is reached only if it did not throw.
TEST_F(ModuloDatos, RelojesSinDuenoNoSePuedenCrear)
{
    try {
        TQuilRelojes relojes;
        FAIL();
    } catch (const EError& e) {
        EXPECT_EQ(e.Message(), "Utilice el constructor con el Parametro AOwner: TdmBaseCliente");
    }
}

// Nothing is contacted on port 9123. Host and port come from config.ini when the module is built,
// so changing the port later through config() leaves rest() unchanged.
TEST_F(ModuloDatos, ConfiguracionSeTomaAlCrearYOpcionesEnCero)
{
    auto modulo = Modulo(9123);
    EXPECT_EQ(modulo->rest().Host(), "127.0.0.1");
    EXPECT_EQ(modulo->rest().Port(), 9123);
    EXPECT_TRUE(modulo->InstanceOwner());
    EXPECT_EQ(modulo->Opciones().IDStatusDefault, 0);
    modulo->config().SetPuerto(1);
    EXPECT_EQ(modulo->rest().Port(), 9123) << "new settings wait for the next start";
}

}  // namespace
