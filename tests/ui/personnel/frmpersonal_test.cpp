// The employee editor against quil-reloj-sim over TCP, driven by object name.
#include "config/rutas.h"
#include "imagen/fotojpeg.h"
#include "relojesprueba.h"
#include "server/dmcliente.h"
#include "ui/shared/fradatosreloj.h"
#include "ui/personnel/frmpersonal.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <vector>

namespace {
// The two clock users shared by the editor tests: codes 15 and 42.
const QStringList usuariosPlanta{"15,Ana,,0,1,100", "42,Luis,,0,1,4242"};

// Buscar, capture (name, card, photo, "...", "X"), Guardar, Eliminar, Nuevo: 1 on, 0 off,
// "?" when the capture controls disagree.
QString Estado(TfrmPersonal& v)
{
    // Example: after a successful search this gives "B1 C1 G0 E1 N1". If any of the other capture
    // controls differs from edNombre, C shows "?".
    auto on = [&](const char* n) { return Control<QWidget>(v, n)->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"); };
    QString captura = on("edNombre");
    for (const char* n : {"edTarjeta", "edImagen", "sbtImagine", "sbtEliminar"})
        if (on(n) != captura)
            captura = QStringLiteral("?");
    return QStringLiteral("B%1 C%2 G%3 E%4 N%5").arg(on("btnBuscar"), captura, on("btnGuardar"), on("btnEliminar"), on("btnNuevo"));
}

void Escribir(TfrmPersonal& v, const char* campo, const QString& texto)
{
    // As typed, accents included (key clicks only know ASCII).
    auto* ed = Control<QLineEdit>(v, campo);
    // With everything selected, insert overwrites the old text instead of appending to it.
    ed->selectAll();
    ed->insert(texto);
}

// A JPEG of this size with a gradient, written to ARuta.
void EscribirJpeg(const QString& ARuta, int AAncho, int AAlto)
{
    // Three bytes per pixel, so a 499x7 image needs 10479 bytes. i * 7 wraps at 256 when cast,
    // giving a repeating ramp.
    std::vector<uchar> pixeles(static_cast<size_t>(AAncho) * AAlto * 3);
    for (size_t i = 0; i < pixeles.size(); ++i)
        pixeles[i] = static_cast<uchar>(i * 7);
    QFile f(ARuta);
    // ASSERT in a void helper only returns from this helper; the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(CodificarJpegRGB(pixeles.data(), AAncho, AAlto, 80));
}

QByteArray Leer(const QString& ARuta)
{
    QFile f(ARuta);
    // A missing or unreadable file gives an empty array, so comparisons fail instead of throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class EditorPersonal : public ConRelojes {
protected:
    void SetUp() override
    {
        ConRelojes::SetUp();
        FPlanta = &AgregarReloj("Planta", usuariosPlanta);
        FVentana = std::make_unique<TfrmPersonal>();
        FVentana->SetNombre("Planta");
        FVentana->show();
    }
    TfrmPersonal& V() { return *FVentana; }
    // The local folder where saved photo copies land, named by the code as typed.
    QString Imagenes() const { return dmCliente->RutaImagenes(); }
    // Types the code, picks the photo through the dialog and saves.
    void GuardarConFoto(const QString& ACodigo, const QString& AFoto)
    {
        // The search loads the user first. Then the queued path answers the file dialog that
        // sbtImagine opens, and Guardar saves the user together with the photo.
        Escribir(V(), "edCodigo", ACodigo);
        Pulsar(V(), "btnBuscar");
        FSeam->Archivos.push_back(AFoto);
        Pulsar(V(), "sbtImagine");
        Pulsar(V(), "btnGuardar");
    }

    TRelojPrueba* FPlanta = nullptr;
    std::unique_ptr<TfrmPersonal> FVentana;
};

// Table-driven: each step acts and then the control state must equal its string; p.Que names the
// failing step.
TEST_F(EditorPersonal, ElEstadoDeLosControlesSigueLaTabla)
{
    EXPECT_EQ(V().windowTitle(), "Personal en el reloj: Planta");
    EXPECT_TRUE(V().Existe());
    struct TPaso {
        const char* Que;
        std::function<void()> Hacer;
        const char* Esperado;
    };
    const std::vector<TPaso> pasos = {
        {"ventana mostrada", [] {}, "B0 C0 G0 E0 N1"},
        {"codigo escrito", [&] { Escribir(V(), "edCodigo", "15"); }, "B1 C0 G0 E0 N1"},
        {"codigo vaciado", [&] { Control<QLineEdit>(V(), "edCodigo")->clear(); }, "B0 C0 G0 E0 N1"},
        {"busqueda con exito", [&] { Escribir(V(), "edCodigo", "15"); Pulsar(V(), "btnBuscar"); }, "B1 C1 G0 E1 N1"},
        {"nombre cambiado", [&] { Escribir(V(), "edNombre", "Ana B"); }, "B1 C1 G1 E1 N1"},
        {"tarjeta vaciada", [&] { Control<QLineEdit>(V(), "edTarjeta")->clear(); }, "B1 C1 G0 E1 N1"},
        {"nuevo", [&] { Pulsar(V(), "btnNuevo"); }, "B1 C1 G0 E0 N1"},
        {"busqueda sin exito", [&] { Escribir(V(), "edCodigo", "77"); Pulsar(V(), "btnBuscar"); }, "B1 C1 G0 E0 N1"},
        {"busqueda otra vez", [&] { Escribir(V(), "edCodigo", "15"); Pulsar(V(), "btnBuscar"); }, "B1 C1 G0 E1 N1"},
        {"eliminar con No", [&] { FSeam->Respuestas.push_back(idNo); Pulsar(V(), "btnEliminar"); }, "B1 C1 G0 E0 N1"},
    };
    for (const TPaso& p : pasos) {
        p.Hacer();
        EXPECT_EQ(Estado(V()), p.Esperado) << p.Que;
    }
    // Only two boxes appear: the failed search for 77 and the delete confirmation for 15.
    EXPECT_EQ(FSeam->Textos(), QStringList{"No se encontro al personal"} << "¿Desea eliminar el empleado con codigo 15");
    // The search just before the delete reloaded 15, so the earlier "Ana B" edit is gone.
    EXPECT_TRUE(Control<QLineEdit>(V(), "edNombre")->text() == "Ana");
    // "No" touched nothing on the clock.
    EXPECT_TRUE(FPlanta->Usuarios().contains("15,Ana,,0,1,100,0,0"));
}

TEST_F(EditorPersonal, UnCodigoConLetrasNoSeBuscaYLaCapturaSigueApagada)
{
    Escribir(V(), "edCodigo", "abc");
    Pulsar(V(), "btnBuscar");
    EXPECT_EQ(FSeam->Textos(), QStringList{"El codigo debe ser númerico"});
    // The bad code never reaches the clock, so capture stays off.
    EXPECT_EQ(Estado(V()), "B1 C0 G0 E0 N1");
}

TEST_F(EditorPersonal, NuevoYGuardarCreanElUsuarioQueNoEstaba)
{
    Escribir(V(), "edCodigo", "77");
    Pulsar(V(), "btnBuscar");
    Pulsar(V(), "btnNuevo");
    Escribir(V(), "edNombre", "Eva Núñez");
    Escribir(V(), "edTarjeta", "0077");
    Pulsar(V(), "btnGuardar");
    EXPECT_EQ(FSeam->Textos(), QStringList({"No se encontro al personal", "Personal guardado con exito"}));
    // The accented name is stored quoted, and the card keeps its leading zeros as text.
    EXPECT_TRUE(FPlanta->Usuarios().contains("77,\"Eva Núñez\",,0,1,0077,0,0"));
    // Reloaded from the clock: capture on, "Guardar" off until something changes.
    EXPECT_EQ(Estado(V()), "B1 C1 G0 E1 N1");
}

TEST_F(EditorPersonal, EliminarConSiBorraElUsuario)
{
    Escribir(V(), "edCodigo", "15");
    Pulsar(V(), "btnBuscar");
    FSeam->Respuestas.push_back(idYes);
    Pulsar(V(), "btnEliminar");
    EXPECT_EQ(Control<QLineEdit>(V(), "edNombre")->text(), "");
    EXPECT_EQ(Estado(V()), "B1 C1 G0 E0 N1");
    // Only Luis is left on the clock.
    EXPECT_EQ(FPlanta->Usuarios(), QStringList{"42,Luis,,0,1,4242,0,0"});
}

TEST_F(EditorPersonal, LaFotoSeCopiaALaEscalaQueTocaPorSuAncho)
{
    struct TCaso {
        int Ancho, Alto;
        QSize Copia;
    };
    // 499 wide is copied as is. 500 is halved, 1600 quartered and 2001 divided by eight, with both
    // sides rounded up: 7/2=3.5→4, 9/4=2.25→3, 2001/8=250.1→251, 9/8→2.
    const TCaso casos[] = {
        {499, 7, {499, 7}},
        {500, 7, {250, 4}},
        {1600, 9, {400, 3}},
        {2001, 9, {251, 2}},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.Ancho);
        const QString foto = FDir.Ruta(QStringLiteral("foto%1.jpg").arg(c.Ancho));
        EscribirJpeg(foto, c.Ancho, c.Alto);
        const QByteArray original = Leer(foto);
        // Cleared so each case sees only its own two boxes.
        FSeam->Cajas.clear();
        GuardarConFoto("15", foto);
        EXPECT_EQ(FSeam->Textos(), QStringList({"Se ha subido la foto", "Personal guardado con exito"}));
        EXPECT_EQ(TamanioJpeg(Leer(Imagenes() + "15.jpg")), c.Copia);
        // The source file is left byte for byte as it was.
        EXPECT_EQ(Leer(foto), original);
        // The clock's dump lists the sent photo with the local copy's size, its dimensions and its
        // user.
        EXPECT_TRUE(FPlanta->Volcado().contains(
            QStringLiteral("  15.jpg (%1 bytes, %2x%3, user 15)")
                .arg(QFileInfo(Imagenes() + "15.jpg").size())
                .arg(c.Copia.width())
                .arg(c.Copia.height())));
    }
}

TEST_F(EditorPersonal, LaCopiaLlevaElCodigoComoSeEscribioYXBorraLaFotoDelNumero)
{
    const QString foto = FDir.Ruta("foto.jpg");
    EscribirJpeg(foto, 640, 480);
    // "42" and "0042" give two local copies. The clock matches only the numeric user, so the
    // 640x480 photo halved to 320x240 sent as "0042" names no user.
    GuardarConFoto("42", foto);
    GuardarConFoto("0042", foto);
    EXPECT_TRUE(QFileInfo::exists(Imagenes() + "0042.jpg"));
    EXPECT_TRUE(QFileInfo::exists(Imagenes() + "42.jpg"));
    FSeam->Cajas.clear();
    // "X" removes the photo of user 42 on the clock; the local copies stay.
    Pulsar(V(), "sbtEliminar");
    EXPECT_EQ(FSeam->Textos(), QStringList{"Foto eliminada"});
    const QString volcado = FPlanta->Volcado();
    EXPECT_FALSE(volcado.contains("  42.jpg")) << volcado.toStdString();
    // The copy sent under the typed code names no user of the clock.
    EXPECT_TRUE(volcado.contains(", 320x240, no user)")) << volcado.toStdString();
    // The local copies stay as they are.
    EXPECT_TRUE(QFileInfo::exists(Imagenes() + "0042.jpg"));
}

TEST_F(EditorPersonal, UnPngConNombreJpgSeRechazaSinDejarCopia)
{
    const QString foto = FDir.Ruta("falsa.jpg");
    // Real PNG content saved under a .jpg name.
    QImage imagen(64, 48, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    ASSERT_TRUE(imagen.save(foto, "PNG"));
    const QByteArray original = Leer(foto);
    GuardarConFoto("15", foto);
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_TRUE(FSeam->Cajas[0].Texto.startsWith("La imagen no es un archivo JPEG válido")) << FSeam->Cajas[0].Texto.toStdString();
    EXPECT_EQ(FSeam->Cajas[0].Flags, mbError);
    // Nothing was written to the images folder and nothing was sent to the clock.
    EXPECT_TRUE(QDir(Imagenes()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Leer(foto), original);
    EXPECT_FALSE(FPlanta->Volcado().contains(".jpg ("));
}

TEST_F(EditorPersonal, UnJpegCortadoSeRechazaSinDejarCopia)
{
    const QString foto = FDir.Ruta("cortada.jpg");
    EscribirJpeg(foto, 640, 480);
    QByteArray bytes = Leer(foto);
    QFile f(foto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Keeps only the first half of the JPEG bytes.
    f.write(bytes.left(bytes.size() / 2));
    f.close();
    GuardarConFoto("15", foto);
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_TRUE(FSeam->Cajas[0].Texto.startsWith("La imagen JPEG está dañada")) << FSeam->Cajas[0].Texto.toStdString();
    EXPECT_TRUE(QDir(Imagenes()).entryList(QDir::Files).isEmpty());
}

TEST_F(EditorPersonal, EliminarTodasLasFotosSuenaYVaciaLasFotos)
{
    const QString foto = FDir.Ruta("foto.jpg");
    EscribirJpeg(foto, 100, 100);
    GuardarConFoto("15", foto);
    GuardarConFoto("42", foto);
    // Cleared so only the sound from this button counts.
    FSeam->Sonidos.clear();
    Pulsar(V(), "btnEliminarTodasFotos");
    EXPECT_EQ(FSeam->Sonidos, QList<TSonido>{TSonido::Informacion});
    // The dump then lists no photos on the clock.
    EXPECT_TRUE(FPlanta->Volcado().contains("photos: 0\n"));
}

// Uses the bare fixture, so no clock "Recepcion" is in the table: Existe is false, "Nuevo" stays
// off and the device ID is 1.
TEST_F(ConRelojes, UnRelojQueNoEstaEnLaTablaDejaNuevoApagadoYDevIDUno)
{
    TfrmPersonal ventana;
    ventana.SetNombre("Recepcion");
    EXPECT_FALSE(ventana.Existe());
    EXPECT_FALSE(Control<QPushButton>(ventana, "btnNuevo")->isEnabled());
    EXPECT_EQ(Control<TfraDatosReloj>(ventana, "fraDatosReloj")->DevID(), 1);
}
