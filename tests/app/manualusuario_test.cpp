// "Ayuda", "Manual de usuario" (F1): the guide installed beside the program opens in the
// desktop's browser; a missing one is told with the path that was looked at.
#include "app/frmmain.h"
#include "app/manualusuario.h"
#include "carpetaprueba.h"
#include "config/rutas.h"
#include "seamprueba.h"
#include "server/dmcliente.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// An installation in a scratch folder: bin/ and, when asked, the guide in share/doc/quil.
class ManualUsuario : public ::testing::Test {
protected:
    QString Bin() const { return FDir.Ruta(QStringLiteral("bin")); }
    QString Guia() const { return FDir.Ruta(QStringLiteral("share/doc/quil/manual/index.html")); }
    void InstalarGuia()
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Guia()).path()));
        QFile f(Guia());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }

    TCarpetaPrueba FDir;
    TSeamPruebaInstalado FSeam;
};

TEST_F(ManualUsuario, SeAbreLaGuiaInstaladaJuntoAlPrograma)
{
    InstalarGuia();
    EXPECT_EQ(RutaManualUsuario(Bin()), Guia());
    AbrirManualUsuario(Bin());
    EXPECT_EQ(FSeam->Documentos, QStringList{Guia()});
    EXPECT_TRUE(FSeam->Cajas.isEmpty());
}

TEST_F(ManualUsuario, SinGuiaSeDiceDondeSeBusco)
{
    AbrirManualUsuario(Bin());
    EXPECT_TRUE(FSeam->Documentos.isEmpty());
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_TRUE(FSeam->Cajas.at(0).Texto.startsWith(QStringLiteral("No se encontró el manual de usuario en ")));
    EXPECT_TRUE(FSeam->Cajas.at(0).Texto.contains(QDir::toNativeSeparators(Guia())));
    EXPECT_EQ(FSeam->Cajas.at(0).Flags, 16);
}

TEST_F(ManualUsuario, ElMenuAyudaLoAbreConF1)
{
    EstablecerRutaDatos(FDir.Ruta(QStringLiteral("datos")));
    TdmCliente modulo(nullptr, FDir.Ruta(QStringLiteral("config.ini")));
    dmCliente = &modulo;
    {
        TfrmMain ventana;
        auto* accion = ventana.findChild<QAction*>(QStringLiteral("mnManualUsuario"));
        ASSERT_NE(accion, nullptr);
        EXPECT_EQ(accion->shortcut(), QKeySequence(Qt::Key_F1));
        accion->trigger();
    }
    dmCliente = nullptr;
    EstablecerRutaDatos(QString());
    // The test program has no guide beside it: the box names the place of an installation.
    const QString esperada = RutaManualUsuario(QApplication::applicationDirPath());
    const bool abierta = FSeam->Documentos == QStringList{esperada};
    const bool avisada = FSeam->Cajas.size() == 1 && FSeam->Cajas.at(0).Texto.contains(QDir::toNativeSeparators(esperada));
    EXPECT_TRUE(abierta || avisada);
}

} // namespace
