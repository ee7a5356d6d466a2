// The personnel operations against quil-reloj-sim (TCP) and quil-servidor-sim (HTTP): the two
// synchronisation passes, a cancel part way through one, the editor's save and the read of a
// clock's user list.
#include "clock/reloj.h"
#include "clock/tablasreloj.h"
#include "common/archivotexto.h"
#include "conservidorsim.h"
#include "data/tablamemoria.h"
#include "imagen/fotojpeg.h"
#include "operaciones/controloperacion.h"
#include "operaciones/guardarempleado.h"
#include "operaciones/sincronizacionempleados.h"
#include "operaciones/usuariosreloj.h"
#include "relojsimproceso.h"
#include "server/ugral.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <vector>

namespace {
// The demo seed of the server holds the employees with codes 1 to 50.
class Personal : public TConServidorSim {
protected:
    // Every test gets a server with the demo employees; only tests that call IniciarReloj also get
    // a clock.
    void SetUp() override { IniciarServidor({QStringLiteral("--seed"), QStringLiteral("demo")}, 10000); }

    // A clock emulated with these users ("enrolment,name,password,privilege,enabled,card").
    void IniciarReloj(const QStringList& AUsuarios)
    {
        const QString datos = carpeta.Ruta(QStringLiteral("reloj"));
        // An empty list skips the import, so the emulator starts with no users at all, as
        // UnEmpleadoQueElServidorNoTiene relies on.
        if (!AUsuarios.isEmpty()) {
            const QString archivo = carpeta.Ruta(QStringLiteral("usuarios.txt"));
            GuardarLineas(archivo, AUsuarios);
            QString errores;
            // The users are imported by a separate run of the emulator on the same data folder
            // before the serving one starts.
            ASSERT_EQ(TRelojSimProceso::Ejecutar({"--data", datos, "--import-users", archivo}, nullptr, &errores), 0)
                << errores.toStdString();
        }
        // Kept as a member so the emulator keeps running until the fixture is destroyed.
        FSim = std::make_unique<TRelojSimProceso>(datos);
        ASSERT_TRUE(FSim->Iniciado()) << FSim->Salida().toStdString();
        // The fixture's clock object is pointed at the emulator's local port; the operations
        // connect through it.
        reloj.SetIP(QStringLiteral("127.0.0.1"));
        reloj.SetPuerto(FSim->Puerto());
    }

    // The clock's users as "code|name|card", read through the list operation, by code.
    QStringList UsuariosDelReloj()
    {
        TTablaMemoria tabla;
        DefinirCamposPersonalReloj(tabla);
        // The table must be open before the list operation fills it.
        tabla.Open();
        TControlOperacion control;
        EXPECT_TRUE(LeerUsuariosReloj(reloj, tabla, control));
        QStringList usuarios;
        for (tabla.First(); !tabla.Eof(); tabla.Next())
            usuarios << QStringLiteral("%1|%2|%3")
                            .arg(tabla.FieldByName("Codigo").AsInteger())
                            .arg(tabla.FieldByName("Nombre").AsString(), tabla.FieldByName("Tarjeta").AsString());
        // The sort is textual, so "99|..." follows "6|..." here, and a code 10 would sort before
        // 5.
        usuarios.sort();
        return usuarios;
    }

    TDatosEmpleado EnServidor(qint32 ACodigo) { return TDatosEmpleado::DesdeJSON(client.InfoEmpleado(ACodigo).value()); }

    std::unique_ptr<TRelojSimProceso> FSim;
    TReloj reloj;
};
}  // namespace

TEST_F(Personal, AlServidorSeSaltaElQueYaExisteSalvoConSobrescribir)
{
    // Code 40 is inside the demo seed (1 to 50), code 77 is not.
    const std::vector<TUsuarioSincronizar> usuarios{{40, "Ana Reloj", "100"}, {77, "Nuevo Reloj", "7700"}};
    const TDatosEmpleado antes = EnServidor(40);
    QStringList log;
    TControlOperacion control;
    SincronizarRelojAServidor(conexion, usuarios, false, log, control);
    EXPECT_EQ(log, QStringList({"Ya existe el empleado codigo 40 en el sistema web", "Se actualizo el empleado codigo 77"}));
    // Without overwrite, the existing employee 40 stays exactly as it was.
    EXPECT_EQ(EnServidor(40), antes);
    EXPECT_EQ(EnServidor(77).NombreCompleto, "Nuevo Reloj");
    // The progress ran over the users plus one, as the taskbar shows it.
    EXPECT_EQ(control.Avance().Total, 3);
    EXPECT_EQ(control.Avance().Hechos, 2);

    log.clear();
    SincronizarRelojAServidor(conexion, usuarios, true, log, control);
    EXPECT_EQ(log, QStringList({"Se actualizo el empleado codigo 40", "Se actualizo el empleado codigo 77"}));
    EXPECT_EQ(EnServidor(40).NombreCompleto, "Ana Reloj");
    // The overwrite replaces the name but keeps the company the server already had.
    EXPECT_EQ(EnServidor(40).IDEmpresa, antes.IDEmpresa);
}

TEST_F(Personal, AlRelojEscribeCadaEmpleadoYReemplazaAlMismoCodigo)
{
    // Users 5 and 99 exist on the clock beforehand; only 5 is among the codes sent.
    IniciarReloj({"5,Viejo,123,3,0,999", "99,Solo,,0,1,1"});
    QStringList log;
    TControlOperacion control;
    SincronizarServidorAReloj(conexion, reloj, {5, 6}, log, control);
    EXPECT_EQ(log, QStringList({"Se actualizo el empleado codigo 5 en el reloj", "Se actualizo el empleado codigo 6 en el reloj"}));
    // The pass lets go of the clock when it ends.
    EXPECT_FALSE(reloj.Conectado());
    const TDatosEmpleado cinco = EnServidor(5), seis = EnServidor(6);
    // User 5 now carries the server's name and card, 6 is added, and 99 stays untouched.
    EXPECT_EQ(UsuariosDelReloj(), QStringList({QStringLiteral("5|%1|%2").arg(cinco.NombreCompleto, cinco.Tarjeta),
                                               QStringLiteral("6|%1|%2").arg(seis.NombreCompleto, seis.Tarjeta), "99|Solo|1"}));
}

TEST_F(Personal, UnEmpleadoQueElServidorNoTieneTerminaLaPasadaConLoHechoAnotado)
{
    IniciarReloj({});
    QStringList log;
    TControlOperacion control;
    // 4242 lies outside the demo seed, so the pass throws there and never reaches 2.
    EXPECT_THROW(SincronizarServidorAReloj(conexion, reloj, {1, 4242, 2}, log, control), EError);
    EXPECT_EQ(log, QStringList{"Se actualizo el empleado codigo 1 en el reloj"});
    // Only employee 1 reached the clock.
    EXPECT_EQ(UsuariosDelReloj().size(), 1);
}

// A cancel asked for while the pass runs stops it between two employees: the log says how
// many were done and that the operator stopped it, those are on the server, the rest not.
TEST_F(Personal, CancelarAMitadDetieneEntreEmpleadosYLoAnota)
{
    const int total = 400;
    std::vector<TUsuarioSincronizar> usuarios;
    // Codes 1001 to 1400, all outside the demo seed, so each one is created on the server.
    for (int i = 1; i <= total; ++i)
        usuarios.push_back({1000 + i, QStringLiteral("Empleado %1").arg(i), QString::number(i)});
    QStringList log;
    TControlOperacion control;
    bool cancelada = false;
    std::unique_ptr<QThread> hilo(QThread::create([&] {
        try {
            SincronizarRelojAServidor(conexion, usuarios, false, log, control);
        } catch (const ECancelada&) {
            cancelada = true;
        }
    }));
    hilo->start();
    // Waits until at least five employees are done, unless the pass has already finished.
    while (control.Avance().Hechos < 5 && !hilo->isFinished())
        QThread::usleep(200);
    EXPECT_TRUE(control.Cancelar());
    ASSERT_TRUE(hilo->wait(60000));
    ASSERT_TRUE(cancelada) << "the pass ended before the cancel";
    // One log line per employee done, plus the closing line. For example, a stop after 7 leaves 8
    // lines, the seventh naming 1007.
    const qsizetype hechos = log.size() - 1;
    ASSERT_GE(hechos, 5);
    ASSERT_LT(hechos, total);
    EXPECT_EQ(log.last(), QStringLiteral("Sincronización detenida por el operador: %1 de %2 empleados procesados; "
                                         "los demás no se tocaron")
                              .arg(hechos)
                              .arg(total));
    EXPECT_EQ(log[hechos - 1], QStringLiteral("Se actualizo el empleado codigo %1").arg(1000 + hechos));
    // The last employee named in the log was written; the next one was not.
    EXPECT_TRUE(client.ExisteEmpleado(1000 + static_cast<int>(hechos)));
    EXPECT_FALSE(client.ExisteEmpleado(1000 + static_cast<int>(hechos) + 1));
    EXPECT_FALSE(client.ExisteEmpleado(1000 + total));
}

TEST_F(Personal, GuardarEscribeElUsuarioSubeLaCopiaDeLaFotoYLoRelee)
{
    IniciarReloj({"15,Ana,,0,1,100"});
    // 600 by 10 pixels, 3 bytes each, all mid grey.
    std::vector<uchar> pixeles(600 * 10 * 3, 128);
    const QString foto = carpeta.Ruta("foto.jpg");
    QFile archivo(foto);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(CodificarJpegRGB(pixeles.data(), 600, 10, 80));
    archivo.close();
    // "015" is the name the photo copy gets in the folder, checked as 015.jpg below.
    TEmpleadoGuardar empleado{15, "015", "Ana María", "0100", foto, carpeta.Ruta() + "/"};
    TControlOperacion control;
    const TResultadoGuardarEmpleado resultado = GuardarEmpleado(reloj, empleado, control);
    EXPECT_TRUE(resultado.Guardado);
    EXPECT_EQ(resultado.Foto, TFotoGuardada::Subida);
    // The user is read back from the clock after the save, and its name and card are compared.
    ASSERT_TRUE(resultado.Recargado.has_value());
    EXPECT_EQ(resultado.Recargado->Nombre, "Ana María");
    EXPECT_EQ(resultado.Recargado->Tarjeta, "0100");
    EXPECT_TRUE(QFileInfo::exists(carpeta.Ruta("015.jpg")));
    EXPECT_FALSE(reloj.Conectado());
    // Once the clock is being written, the save is no longer stopped.
    EXPECT_FALSE(control.Cancelar());

    // A photo that is no JPEG fails after the user was written.
    QFile falsa(carpeta.Ruta("falsa.jpg"));
    ASSERT_TRUE(falsa.open(QIODevice::WriteOnly));
    falsa.write("no es una imagen");
    falsa.close();
    empleado.Nombre = "Otra";
    empleado.Foto = falsa.fileName();
    TControlOperacion otro;
    // The user is written before the photo is read, so the failing photo still leaves the new name
    // on the clock.
    EXPECT_THROW(GuardarEmpleado(reloj, empleado, otro), EJPEG);
    EXPECT_EQ(UsuariosDelReloj(), QStringList{"15|Otra|0100"});
}
