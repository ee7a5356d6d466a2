#include "carpetaprueba.h"
#include "common/archivotexto.h"
#include "common/errores.h"

#include <QFile>
#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
QByteArray Bytes(const QString& ruta)
{
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void Escribir(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}  // namespace

TEST(ArchivoTexto, EscribeAnsiConCrLfTrasCadaLineaYReemplaza)
{
    TCarpetaPrueba dir;
    const QString ruta = dir.Ruta("a.csv");
    Escribir(ruta, "contenido anterior mucho mas largo que el nuevo");
    GuardarLineas(ruta, {"año", "€", ""});
    EXPECT_EQ(Bytes(ruta), QByteArray("a\xF1o\r\n\x80\r\n\r\n"));
    GuardarLineas(ruta, {});
    EXPECT_EQ(Bytes(ruta), QByteArray());
}

#ifdef Q_OS_WIN
// On Windows the text files are in the workstation's own ANSI code page, whichever it is:
// what the system itself makes of the text, a character the page lacks included.
TEST(ArchivoTexto, AnsiEsLaPaginaDeCodigosDelEquipo)
{
    const QString texto = QStringLiteral("Peña € Łódź 東");
    const std::wstring ancho = texto.toStdWString();
    const int largo = WideCharToMultiByte(CP_ACP, 0, ancho.data(), int(ancho.size()), nullptr, 0, nullptr, nullptr);
    QByteArray delSistema(largo, Qt::Uninitialized);
    WideCharToMultiByte(CP_ACP, 0, ancho.data(), int(ancho.size()), delSistema.data(), largo, nullptr, nullptr);
    TCarpetaPrueba dir;
    GuardarLineas(dir.Ruta("a.csv"), {texto});
    EXPECT_EQ(Bytes(dir.Ruta("a.csv")), delSistema + "\r\n") << "code page " << GetACP();
    EXPECT_EQ(CargarLineas(dir.Ruta("a.csv")), QStringList{DecodificarAnsi(delSistema)});
}
#endif

TEST(ArchivoTexto, LeeMarcasDeOrdenYFinesDeLinea)
{
    struct TCaso {
        QByteArray bytes;
        QStringList lineas;
    };
    const TCaso casos[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\xEF\xBB\xBF" "a\xC3\xB1o\n", {"año"}},
        {QByteArray("\xFF\xFE" "a\0\n\0", 6), {"a"}},
        {QByteArray("\xFE\xFF\0a\0\r\0\n\0b", 10), {"a", "b"}},
        {"a\xF1o", {"año"}},
        // Without a mark: valid UTF-8 with non-ASCII characters is UTF-8, anything else ANSI.
        {"P\xC3\xA9rez\r\n", {"Pérez"}},
        {"\xE2\x82\xAC 5", {"€ 5"}},
        {"P\xC3\xA9rez \xE9", {"PÃ©rez é"}},      // one ANSI byte spoils the whole file
        {"a\xC3", {"aÃ"}},                        // cut inside a sequence
        {"\xC0\xAF", {"À¯"}},                     // an overlong form is not UTF-8
        {"", {}},
    };
    TCarpetaPrueba dir;
    for (const auto& c : casos) {
        Escribir(dir.Ruta("l.txt"), c.bytes);
        EXPECT_EQ(CargarLineas(dir.Ruta("l.txt")), c.lineas) << c.bytes.toHex().toStdString();
    }
}

TEST(ArchivoTexto, ErroresDicenQueArchivo)
{
    TCarpetaPrueba dir;
    try {
        CargarLineas(dir.Ruta("no existe.txt"));
        FAIL() << "sin error";
    } catch (const EFOpenError& e) {
        EXPECT_TRUE(e.Message().contains("no existe.txt"));
        EXPECT_EQ(e.ClassName(), "EFOpenError");
    }
    EXPECT_THROW(GuardarLineas(dir.Ruta("falta/x.txt"), {"a"}), EFCreateError);
}
