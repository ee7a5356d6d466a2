// The clock parts against quil-reloj-sim over TCP: what an operator does in the windows
// (download and save punches, list, back up and restore users, read the operation log),
// and what happens when the clock cannot be reached or the transfer is cut.
#include "carpetaprueba.h"
#include "clock/asistencia.h"
#include "clock/log.h"
#include "clock/personal.h"
#include "clock/reloj.h"
#include "clock/sdk/codigosreloj.h"
#include "clock/tablasreloj.h"
#include "common/archivotexto.h"
#include "common/fechahora.h"
#include "data/tablamemoria.h"
#include "relojsimproceso.h"

#include <QTcpServer>
#include <gtest/gtest.h>

namespace {
// A clock emulated in its own folder, with the given users and punches imported first.
class TRelojEmulado {
public:
    TRelojEmulado(const QString& ACarpeta, const QStringList& AUsuarios,
                  const QStringList& AMarcaciones, const QStringList& AArgumentos = {})
    {
        Importar(ACarpeta, QStringLiteral("--import-users"), AUsuarios);
        Importar(ACarpeta, QStringLiteral("--import-punches"), AMarcaciones);
        FSim = std::make_unique<TRelojSimProceso>(ACarpeta, QStringList{QStringLiteral("--devid"),
                                                                        QStringLiteral("7")}
                                                                + AArgumentos);
        EXPECT_TRUE(FSim->Iniciado()) << FSim->Salida().toStdString();
        Reloj.SetIP(QStringLiteral("127.0.0.1"));
        Reloj.SetPuerto(FSim->Puerto());
    }
    // The destructor body runs before the members are destroyed, so the clock is disconnected
    // while the simulator process still exists.
    ~TRelojEmulado() { Reloj.Desconectar(); }

    const QStringList& Estado() const { return Reloj.DeviceStatus().Lineas(); }

    TReloj Reloj;

private:
    // An empty list imports nothing. Otherwise the lines go to a file named after the folder plus
    // ".importar", and the tool must exit with 0; its error output is shown on failure.
    static void Importar(const QString& ACarpeta, const QString& AOpcion, const QStringList& ALineas)
    {
        if (ALineas.isEmpty())
            return;
        const QString archivo = ACarpeta + QStringLiteral(".importar");
        GuardarLineas(archivo, ALineas);
        QString errores;
        EXPECT_EQ(TRelojSimProceso::Ejecutar({QStringLiteral("--data"), ACarpeta, AOpcion, archivo},
                                             nullptr, &errores),
                  0)
            << errores.toStdString();
    }

    std::unique_ptr<TRelojSimProceso> FSim;
};

// The fields must be defined before Open; the caller owns the returned table.
std::unique_ptr<TTablaMemoria> Tabla(void (*ADefinir)(TTablaMemoria&))
{
    auto t = std::make_unique<TTablaMemoria>();
    ADefinir(*t);
    t->Open();
    return t;
}

// A port of 127.0.0.1 on which nobody listens.
quint16 PuertoCerrado()
{
    // Port 0 lets the system choose a free port. The QTcpServer is destroyed on return, so nothing
    // listens there when the test connects.
    QTcpServer servidor;
    EXPECT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    return servidor.serverPort();
}

// Quoted CSV, with a doubled quote inside a password and a comma inside a name. Code 007 has
// leading zeros, which the clock lists as 7.
const QStringList usuarios{QStringLiteral("007,\"Ana María\",\"a\"\"b\",3,1,0012345"),
                           QStringLiteral("8,\"Pérez, Luis\",,0,0,"),
                           QStringLiteral("9,Eva,1,0,1,77")};
// The second line's 15 and 40 come back as Verify and WorkCode in the download test.
const QStringList marcaciones{QStringLiteral("007,1,0,2024-03-05 07:08:09,0"),
                              QStringLiteral("8,15,1,2024-03-06 00:00:00,40"),
                              QStringLiteral("9,2,0,2024-03-06 17:30:00,0")};
}  // namespace

TEST(UsuariosRed, DescargarGuardarElArchivoYLeerloDeNuevo)
{
    TCarpetaPrueba carpeta;
    TRelojEmulado r(carpeta.Ruta(QStringLiteral("reloj")), usuarios, marcaciones);
    ASSERT_TRUE(r.Reloj.Conectar());
    EXPECT_EQ(r.Reloj.DevID(), 7);
    TAsistencia& a = r.Reloj.Asistencia();
    ASSERT_TRUE(a.Descargar());
    r.Reloj.Desconectar();
    ASSERT_EQ(a.Total(), 3);
    // A downloaded line starts with the device ID 7, then the code as imported ("007"), then the
    // date and time split into fields.
    EXPECT_TRUE(a.Asistencia().at(0).startsWith(QStringLiteral("7,007,1,0,2024,3,5,7,8,9,")));

    auto tabla = Tabla(DefinirCamposAsistencia);
    a.GuardarDataset(*tabla);
    const QString fds = carpeta.Ruta(QStringLiteral("Registros al 2024 03 06 18 00.fds"));
    tabla->SaveToFile(fds);

    TTablaMemoria leida;
    leida.LoadFromFile(fds);
    ASSERT_EQ(leida.RecordCount(), 3);
    // Record numbers start at 1, so record 2 is the second punch, user 8's at midnight on
    // 2024-03-06.
    leida.SetRecNo(2);
    EXPECT_EQ(leida.FieldByName(QStringLiteral("Codigo")).AsInteger(), 8);
    EXPECT_EQ(leida.FieldByName(QStringLiteral("Verify")).AsInteger(), 15);
    EXPECT_EQ(leida.FieldByName(QStringLiteral("WorkCode")).AsInteger(), 40);
    EXPECT_DOUBLE_EQ(leida.FieldByName(QStringLiteral("Fecha_Hora")).AsDateTime(),
                     CodificarFechaHora(2024, 3, 6));
    // A download without errors leaves no status lines.
    EXPECT_TRUE(r.Estado().isEmpty());
}

TEST(UsuariosRed, UnaTransferenciaCortadaNoPasaPorUnRelojVacio)
{
    TCarpetaPrueba carpeta;
    // 3000 seeded punches with the connection cut after 1000: the download must fail.
    TRelojEmulado r(carpeta.Ruta(QStringLiteral("reloj")), {}, {},
                    {QStringLiteral("--seed-punches"), QStringLiteral("3000"),
                     QStringLiteral("--drop-after"), QStringLiteral("1000")});
    ASSERT_TRUE(r.Reloj.Conectar());
    TAsistencia& a = r.Reloj.Asistencia();
    EXPECT_FALSE(a.Descargar());
    // Nothing is kept from the partial transfer, and exactly one status line reports the clock's
    // error number and message.
    EXPECT_EQ(a.Total(), 0);
    EXPECT_NE(r.Reloj.ErrorCode(), 0);
    ASSERT_EQ(r.Estado().size(), 1);
    EXPECT_EQ(r.Estado().first(), QStringLiteral("! Leer asistencia ErrorNo.=%1: %2")
                                      .arg(r.Reloj.ErrorCode())
                                      .arg(r.Reloj.ErrorMsg()));
}

TEST(UsuariosRed, UnRelojQueNoSeAlcanzaNoDaRegistrosNiUsuarios)
{
    TReloj reloj;
    reloj.SetIP(QStringLiteral("127.0.0.1"));
    reloj.SetPuerto(PuertoCerrado());
    EXPECT_FALSE(reloj.Conectar());
    EXPECT_FALSE(reloj.Asistencia().Descargar());
    // Without a connection the download fails as NoInicializado. Listing and backup fail too, and
    // the table stays empty.
    EXPECT_EQ(reloj.ErrorCode(), CodigoReloj::NoInicializado);
    auto tabla = Tabla(DefinirCamposPersonalReloj);
    EXPECT_FALSE(reloj.Personal().ListaEn(*tabla));
    EXPECT_EQ(tabla->RecordCount(), 0);
    TCarpetaPrueba carpeta;
    EXPECT_FALSE(reloj.Personal().Respaldar(carpeta.Ruta(QStringLiteral("u.bak"))));
    // The status line shows error number -1 with the message TReloj gives for it.
    EXPECT_EQ(reloj.DeviceStatus().Lineas().first(),
              QStringLiteral("! Leer asistencia ErrorNo.=-1: %1").arg(TReloj::ErrorMsg(-1)));
}

TEST(UsuariosRed, RespaldarEnUnRelojYRestaurarEnOtro)
{
    TCarpetaPrueba carpeta;
    const QString archivo = carpeta.Ruta(QStringLiteral("usuarios.bak"));
    {
        TRelojEmulado origen(carpeta.Ruta(QStringLiteral("origen")), usuarios, {});
        ASSERT_TRUE(origen.Reloj.Conectar());
        ASSERT_TRUE(origen.Reloj.Personal().Respaldar(archivo));
    }
    // The backup keeps the CSV quoting from the import. User 8's empty card stays an empty field.
    EXPECT_EQ(CargarLineas(archivo),
              (QStringList{QStringLiteral("2,007,\"Ana María\",\"a\"\"b\",3,0012345,-1"),
                           QStringLiteral("3,8,\"Pérez, Luis\",,0,,0"),
                           QStringLiteral("4,9,Eva,1,0,77,-1")}));

    TRelojEmulado destino(carpeta.Ruta(QStringLiteral("destino")), {}, {});
    ASSERT_TRUE(destino.Reloj.Conectar());
    TPersonal& p = destino.Reloj.Personal();
    ASSERT_TRUE(p.Restaurar(archivo));
    auto tabla = Tabla(DefinirCamposPersonalReloj);
    ASSERT_TRUE(p.ListaEn(*tabla));
    ASSERT_EQ(tabla->RecordCount(), 3);
    // Restoring into an empty clock lists user 007 as "7", with name and card kept.
    EXPECT_EQ(tabla->Texto(0, 1), QStringLiteral("7"));
    EXPECT_EQ(tabla->Texto(0, 2), QStringLiteral("Ana María"));
    EXPECT_EQ(tabla->Texto(0, 3), QStringLiteral("0012345"));
    EXPECT_EQ(tabla->Texto(1, 2), QStringLiteral("Pérez, Luis"));
    ASSERT_TRUE(p.Cargar(7));
    // The doubled quote is read back as a single quote character. User 8 is restored as inactive.
    EXPECT_EQ(p.Password(), QStringLiteral("a\"b"));
    EXPECT_EQ(p.Privilegios(), 3);
    ASSERT_TRUE(p.Cargar(8));
    EXPECT_FALSE(p.Activo());
}

TEST(UsuariosRed, LaBitacoraNumeraCadaLecturaDesdeUno)
{
    TCarpetaPrueba carpeta;
    TRelojEmulado r(carpeta.Ruta(QStringLiteral("reloj")), {}, {},
                    {QStringLiteral("--seed-oplog"), QStringLiteral("5")});
    ASSERT_TRUE(r.Reloj.Conectar());
    TLog& log = r.Reloj.Log();
    log.Actualizar();
    ASSERT_EQ(log.Bitacora().size(), 5);
    // Reading a second time replaces the list instead of adding to it, so it still holds 5
    // entries, numbered 1 to 5, each followed by device ID 7.
    log.Actualizar();
    ASSERT_EQ(log.Bitacora().size(), 5);
    EXPECT_TRUE(log.Bitacora().first().startsWith(QStringLiteral("1,7,")));
    EXPECT_TRUE(log.Bitacora().last().startsWith(QStringLiteral("5,7,")));
    EXPECT_TRUE(log.Bitacora().first().endsWith(QLatin1Char('"')));
    log.LimpiarBitacora();
    log.Actualizar();
    // Erasing is itself an operation the clock records.
    EXPECT_LE(log.Bitacora().size(), 1);
    EXPECT_EQ(r.Estado().last(), QStringLiteral("Bitacora actualizada"));
}
