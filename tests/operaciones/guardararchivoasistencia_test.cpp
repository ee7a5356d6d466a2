// Saving a download as an attendance file and exporting it as CSV, as the obtain-attendance
// window and quil-cli do, from punches read from quil-reloj-sim over TCP.
#include "clock/asistencia.h"
#include "common/fechahora.h"
#include "data/tablamemoria.h"
#include "operaciones/controloperacion.h"
#include "operaciones/exportarasistenciacsv.h"
#include "operaciones/guardararchivoasistencia.h"
#include "operaciones/obtenerasistencia.h"
#include "relojsimprueba.h"

#include <QDir>
#include <QFile>

namespace {
// Every test starts from a finished download of the simulated clock's four punches and an empty
// "registros/" folder, then works only from FDescarga's data.
class GuardarAsistencia : public ConRelojSim {
protected:
    void SetUp() override
    {
        ConRelojSim::SetUp();
        auto reloj = IniciarReloj();
        FDescarga = std::make_unique<TObtenerAsistencia>(Datos(reloj->Puerto()));
        TControlOperacion control;
        FDescarga->Ejecutar(control);
        // A fatal failure in SetUp skips the test body, and every count below depends on these
        // four punches.
        ASSERT_EQ(FDescarga->Total(), 4);
        QDir().mkpath(Registros());
    }
    // The trailing slash is kept because the file path is the folder and the description joined as
    // they are, as the check on Archivo() shows.
    QString Registros() const { return FDir.Ruta(QStringLiteral("registros")) + QLatin1Char('/'); }
    // Hidden entries are listed too, so no leftover file escapes the checks for an unchanged
    // folder.
    QStringList Archivos() const { return QDir(Registros()).entryList(QDir::Files | QDir::Hidden); }
    static QByteArray Contenido(const QString& ARuta)
    {
        QFile archivo(ARuta);
        // A file that cannot be opened reads as empty, so a comparison fails instead of throwing.
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    }
    static void Previo(const QString& ARuta) { GuardarArchivoAtomico(ARuta, QByteArrayLiteral("previo")); }

    std::unique_ptr<TObtenerAsistencia> FDescarga;
};

// Asks to cancel as soon as a phase whose text starts so begins.
class TCancelarEn {
public:
    // The callback runs during the phase notice and only asks to cancel. The operation's next
    // Fase, Avanzar or SinRetorno then throws ECancelada, so a cancel at "Guardando" lands before
    // the writing step.
    explicit TCancelarEn(const char* AFase)
        : FControl([this, fase = QString::fromUtf8(AFase)](const TAvanceOperacion& a) {
              if (a.Texto.startsWith(fase))
                  FControl.Cancelar();
          })
    {
    }
    TControlOperacion& Control() { return FControl; }

private:
    TControlOperacion FControl;
};
}  // namespace

// The file is read back as a table with 12 fields and the four punches in download order. The two
// notices are the cancelable save phase and then the point of no return, which names the file
// without its folder.
TEST_F(GuardarAsistencia, ElArchivoTieneLaTablaDeAsistenciaConCadaMarcacionEnSuOrden)
{
    QList<TAvanceOperacion> avisos;
    TControlOperacion control([&](const TAvanceOperacion& a) { avisos << a; });
    TGuardarArchivoAsistencia guardar(FDescarga->Asistencia(), Registros(), QStringLiteral("Julio"));
    guardar.Ejecutar(control);

    EXPECT_EQ(guardar.Archivo(), Registros() + "Julio.fds");
    EXPECT_EQ(guardar.Tabla().RecordCount(), 4);
    TTablaMemoria leida;
    ASSERT_NO_THROW(leida.LoadFromFile(guardar.Archivo()));
    ASSERT_EQ(leida.RecordCount(), 4);
    EXPECT_EQ(leida.FieldCount(), 12);
    leida.SetRecNo(2);
    EXPECT_EQ(leida.FieldByName("DevID").AsInteger(), 3);
    EXPECT_EQ(leida.FieldByName("Codigo").AsInteger(), 12);
    EXPECT_EQ(leida.FieldByName("Fecha_Hora").AsDateTime(), CodificarFechaHora(2024, 3, 31, 2, 30));
    leida.SetRecNo(3);
    EXPECT_EQ(leida.FieldByName("Fecha_Hora").AsDateTime(), CodificarFechaHora(2023, 8, 1));
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos[0].Texto, "Guardando 4 marcaciones");
    EXPECT_TRUE(avisos[0].Cancelable);
    EXPECT_EQ(avisos[1].Texto, "Escribiendo el archivo Julio.fds");
    EXPECT_FALSE(avisos[1].Cancelable);
}

// A description that cannot name a file, a name taken that is not to be replaced, a cancel
// before the writing: nothing is written, and a file of that name stays as it was.
TEST_F(GuardarAsistencia, NadaSeEscribeCuandoNoDebe)
{
    // This control is never cancelled, so it serves each run here that is not meant to be
    // cancelled.
    TControlOperacion control;
    TGuardarArchivoAsistencia fuera(FDescarga->Asistencia(), Registros(), QStringLiteral("../fuera"));
    // The bad description is refused before anything is written, in the parent folder or in
    // registros.
    EXPECT_THROW(fuera.Ejecutar(control), EDescripcionArchivo);
    EXPECT_FALSE(QFile::exists(FDir.Ruta("fuera.fds")));
    EXPECT_TRUE(Archivos().isEmpty());

    Previo(Registros() + "Julio.fds");
    // Passing false forbids replacing an existing file, so the marker stays.
    TGuardarArchivoAsistencia sinPermiso(FDescarga->Asistencia(), Registros(), QStringLiteral("Julio"), false);
    EXPECT_THROW(sinPermiso.Ejecutar(control), EArchivoAsistenciaExiste);
    EXPECT_EQ(Contenido(Registros() + "Julio.fds"), "previo");

    TCancelarEn cancelar("Guardando");
    TGuardarArchivoAsistencia cancelado(FDescarga->Asistencia(), Registros(), QStringLiteral("Julio"));
    // Cancelling in the save phase leaves the marker and no second file beside it.
    EXPECT_THROW(cancelado.Ejecutar(cancelar.Control()), ECancelada);
    EXPECT_EQ(Contenido(Registros() + "Julio.fds"), "previo");
    EXPECT_EQ(Archivos(), QStringList{"Julio.fds"});

    // The window replaces without asking.
    TGuardarArchivoAsistencia reemplazo(FDescarga->Asistencia(), Registros(), QStringLiteral("Julio"));
    reemplazo.Ejecutar(control);
    TTablaMemoria leida;
    ASSERT_NO_THROW(leida.LoadFromFile(Registros() + "Julio.fds"));
    EXPECT_EQ(leida.RecordCount(), 4);
}

TEST_F(GuardarAsistencia, ElCsvTieneLasLineasDeRegistroYUnaCancelacionNoLoEscribe)
{
    const QString csv = FDir.Ruta("julio.csv");
    TControlOperacion control;
    TExportarAsistenciaCSV exportar(FDescarga->Asistencia(), csv);
    exportar.Ejecutar(control);
    // The loaded lines must equal the attendance lines, and the raw bytes are checked apart for
    // the final CRLF.
    EXPECT_EQ(CargarLineas(csv), FDescarga->Asistencia().Asistencia());
    EXPECT_TRUE(Contenido(csv).endsWith("\r\n"));

    Previo(csv);
    // A cancel at "Exportando" leaves the previous CSV untouched.
    TCancelarEn cancelar("Exportando");
    TExportarAsistenciaCSV cancelado(FDescarga->Asistencia(), csv);
    EXPECT_THROW(cancelado.Ejecutar(cancelar.Control()), ECancelada);
    EXPECT_EQ(Contenido(csv), "previo");

    TExportarAsistenciaCSV sinCarpeta(FDescarga->Asistencia(), FDir.Ruta("no hay/julio.csv"));
    EXPECT_THROW(sinCarpeta.Ejecutar(control), EError);
}
