// Obtaining a clock's punches as the obtain-attendance window and quil-cli do, against
// quil-reloj-sim over TCP.
#include "clock/asistencia.h"
#include "clock/reloj.h"
#include "common/fechahora.h"
#include "operaciones/controloperacion.h"
#include "operaciones/obtenerasistencia.h"
#include "relojsimprueba.h"

#include <QTcpServer>
#include <QThread>

#include <exception>
#include <optional>
#include <vector>

namespace {
quint16 PuertoSinNadie()
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    return servidor.serverPort();  // closed again when it goes: nothing listens there
}

class ObtenerAsistencia : public ConRelojSim {};
}  // namespace

TEST_F(ObtenerAsistencia, LeeCadaMarcacionEnElOrdenDelRelojYDiceCuantasVan)
{
    auto reloj = IniciarReloj();
    QList<TAvanceOperacion> avisos;
    TControlOperacion control([&](const TAvanceOperacion& a) { avisos << a; });
    TObtenerAsistencia descarga(Datos(reloj->Puerto()));
    descarga.Ejecutar(control);

    EXPECT_TRUE(descarga.Conectado());
    ASSERT_TRUE(descarga.Leida());
    EXPECT_EQ(descarga.Reloj().DevID(), 3);
    EXPECT_FALSE(descarga.Reloj().Conectado());
    const QStringList lineas = descarga.Asistencia().Asistencia();
    ASSERT_EQ(lineas.size(), 4);
    EXPECT_EQ(lineas[1], EscribirTextoComas({"3", "12", "1", "1", "2024", "3", "31", "2", "30", "0",
                                             FechaHoraATexto(CodificarFechaHora(2024, 3, 31, 2, 30)), "0"}));
    EXPECT_EQ(lineas[2], EscribirTextoComas({"3", "2", "4", "0", "2023", "8", "1", "0", "0", "0",
                                             FechaHoraATexto(CodificarFechaHora(2023, 8, 1)), "0"}));
    ASSERT_GE(avisos.size(), 2);
    EXPECT_EQ(avisos.first().Texto, QStringLiteral("Conectando con el reloj Planta norte (127.0.0.1:%1)").arg(reloj->Puerto()));
    EXPECT_TRUE(avisos.last().Texto.startsWith("Leyendo las marcaciones del reloj Planta norte")) << avisos.last().Texto.toStdString();
    EXPECT_EQ(avisos.last().Total, 4);
    EXPECT_TRUE(avisos.last().Cancelable);

    // The clock serves one connection at a time: it was let go.
    TObtenerAsistencia otra(Datos(reloj->Puerto()));
    otra.Ejecutar(control);
    EXPECT_EQ(otra.Total(), 4);
}

// A clock that cannot be reached or read is no error, as no device refusal is: the outcome
// says so, with the device's reason, and no punch is kept.
TEST_F(ObtenerAsistencia, RelojQueNoSeAlcanzaOQueNoEntregaLasMarcaciones)
{
    struct {
        const char* Nombre;
        QStringList Argumentos;  // of the emulator; empty: nothing listens
        bool Conectado;
        const char* Linea;  // the start of the last line of the clock's status log
    } const casos[] = {
        {"inalcanzable", {}, false, "! Conectar ErrorNo.="},
        {"rechaza", {"--fail", "ReadAttendanceLog=-100"}, true, "! Leer asistencia ErrorNo.=-100"},
        {"corta", {"--drop-after", "2"}, true, "! Leer asistencia ErrorNo.="},
    };
    for (const auto& caso : casos) {
        std::unique_ptr<TRelojSimProceso> reloj = caso.Argumentos.isEmpty() ? nullptr : IniciarReloj(caso.Argumentos);
        TControlOperacion control;
        TObtenerAsistencia descarga(Datos(reloj ? reloj->Puerto() : PuertoSinNadie()));
        ASSERT_NO_THROW(descarga.Ejecutar(control)) << caso.Nombre;
        EXPECT_EQ(descarga.Conectado(), caso.Conectado) << caso.Nombre;
        EXPECT_FALSE(descarga.Leida()) << caso.Nombre;
        EXPECT_EQ(descarga.Total(), 0) << caso.Nombre;
        EXPECT_NE(descarga.Reloj().ErrorCode(), 0) << caso.Nombre;
        EXPECT_FALSE(descarga.Reloj().ErrorMsg().isEmpty()) << caso.Nombre;
        const QStringList& estado = descarga.Reloj().DeviceStatus().Lineas();
        ASSERT_FALSE(estado.isEmpty()) << caso.Nombre;
        EXPECT_TRUE(estado.last().startsWith(QString::fromUtf8(caso.Linea))) << caso.Nombre << ": " << estado.last().toStdString();
    }
}

// A cancel while a long read waits for the clock cuts the read there: nothing is kept, and
// the clock, which was only read, holds what it held.
TEST_F(ObtenerAsistencia, CancelarEnPlenaLecturaNoConservaNadaYElRelojQuedaIgual)
{
    ASSERT_EQ(TRelojSimProceso::Ejecutar({"--data", Carpeta(), "--seed-punches", "200000"}), 0);
    const QString antes = Estado();
    {
        // Every answer comes late, so the read is waiting when the cancel comes.
        auto reloj = IniciarReloj({"--delay-ms", "1500"});
        TControlOperacion control;
        TObtenerAsistencia descarga(Datos(reloj->Puerto()));
        std::exception_ptr error;
        QThread* hilo = QThread::create([&] {
            try {
                descarga.Ejecutar(control);
            } catch (...) {
                error = std::current_exception();
            }
        });
        hilo->start();
        while (!hilo->isFinished() && !control.Avance().Texto.startsWith("Leyendo las marcaciones"))
            QThread::msleep(5);
        EXPECT_TRUE(control.Cancelar());
        ASSERT_TRUE(hilo->wait(30000));
        delete hilo;
        ASSERT_TRUE(error);
        EXPECT_THROW(std::rethrow_exception(error), ECancelada);
        EXPECT_EQ(descarga.Total(), 0);
        EXPECT_FALSE(descarga.Leida());
        EXPECT_FALSE(descarga.Reloj().Conectado());
        EXPECT_TRUE(descarga.Reloj().DeviceStatus().Lineas().last().startsWith("! Leer asistencia"))
            << "the read ran to its end instead of stopping";
    }
    EXPECT_EQ(Estado(), antes);
}

// Work that must make room first hears the count before any punch is read, again after each
// "not yet" (the clock asked anew), and nothing when the clock does not say it.
TEST_F(ObtenerAsistencia, AntesDeLeerOyeLaCuentaHastaQueDejaLeer)
{
    struct {
        QStringList Argumentos;
        std::optional<int> Cuenta;
    } const casos[] = {{{}, 4}, {{"--fail", "GetDeviceStatus=-100"}, std::nullopt}};
    for (const auto& caso : casos) {
        auto reloj = IniciarReloj(caso.Argumentos);
        std::vector<std::optional<int>> oidas;
        TOpcionesObtener opciones;
        opciones.AntesDeLeer = [&](std::optional<int> ATotal) {
            oidas.push_back(ATotal);
            return oidas.size() == 3;
        };
        TControlOperacion control;
        TObtenerAsistencia descarga(Datos(reloj->Puerto()), opciones);
        descarga.Ejecutar(control);
        EXPECT_EQ(oidas, std::vector<std::optional<int>>(3, caso.Cuenta));
        EXPECT_TRUE(descarga.Leida());
        EXPECT_EQ(descarga.Total(), 4);
    }
}
