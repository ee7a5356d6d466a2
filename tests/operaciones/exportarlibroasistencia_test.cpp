// The workbook export of the attendance view as an operation: it works from its own copy of
// the records the view's table lets through, and a cancel leaves the previous file as it was.
#include "carpetaprueba.h"
#include "clock/tablasreloj.h"
#include "common/archivotexto.h"
#include "data/tablamemoria.h"
#include "operaciones/controloperacion.h"
#include "operaciones/exportarlibroasistencia.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {
class ExportarLibro : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefinirCamposAsistencia(FAsistencia);
        FAsistencia.Open();
        for (int codigo : {30, 10, 20}) {
            FAsistencia.Append();
            FAsistencia.FieldByName(QStringLiteral("Codigo")).SetAsInteger(codigo);
            FAsistencia.Post();
        }
    }
    QStringList Archivos() const { return QDir(FDir.Ruta()).entryList(QDir::Files | QDir::Hidden); }
    void Exportar(const QString& ARuta)
    {
        TControlOperacion control;
        TExportarLibroAsistencia(FAsistencia, ARuta).Ejecutar(control);
    }

    TCarpetaPrueba FDir;
    TTablaMemoria FAsistencia{QStringLiteral("memAsistencia")};
};
}  // namespace

TEST_F(ExportarLibro, TrabajaSobreSuCopiaDeLoQueLaTablaDejaVer)
{
    FAsistencia.SetFilter(QStringLiteral("Codigo > 10"));
    FAsistencia.SetFiltered(true);
    QList<TAvanceOperacion> avisos;
    TControlOperacion control([&](const TAvanceOperacion& a) { avisos << a; });
    TExportarLibroAsistencia exportar(FAsistencia, FDir.Ruta("libro.xlsx"));
    // What the view does with its table meanwhile does not reach the work.
    FAsistencia.Close();
    exportar.Ejecutar(control);
    EXPECT_GT(QFileInfo(FDir.Ruta("libro.xlsx")).size(), 0);
    EXPECT_EQ(Archivos(), QStringList{"libro.xlsx"});
    ASSERT_GE(avisos.size(), 2);
    EXPECT_EQ(avisos.first().Texto, "Exportando 2 registros a Excel");
    EXPECT_EQ(avisos.last().Texto, "Terminando el libro libro.xlsx");
    EXPECT_FALSE(avisos.last().Cancelable);
}

TEST_F(ExportarLibro, UnaCancelacionDejaElArchivoAnteriorYNingunTemporal)
{
    GuardarArchivoAtomico(FDir.Ruta("libro.xlsx"), QByteArrayLiteral("previo"));
    TControlOperacion* propio = nullptr;
    TControlOperacion control([&](const TAvanceOperacion& a) {
        if (a.Texto.startsWith("Exportando"))
            propio->Cancelar();
    });
    propio = &control;
    TExportarLibroAsistencia exportar(FAsistencia, FDir.Ruta("libro.xlsx"));
    EXPECT_THROW(exportar.Ejecutar(control), ECancelada);
    QFile previo(FDir.Ruta("libro.xlsx"));
    ASSERT_TRUE(previo.open(QIODevice::ReadOnly));
    EXPECT_EQ(previo.readAll(), "previo");
    EXPECT_EQ(Archivos(), QStringList{"libro.xlsx"});
}

// A workbook is a file the user saves like any other: a new one gets what the umask leaves,
// one that replaces a file keeps that file's permissions, as QSaveFile does for every other
// file of the program (not the 0600 of a private temporary file).
TEST_F(ExportarLibro, ElLibroTieneLosPermisosDeCualquierArchivoGuardado)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows has no umask and no POSIX permission bits";
#else
    struct TCaso {
        mode_t Umask;
        std::optional<QFile::Permissions> Anterior;
    };
    const QFile::Permissions soloDueno = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    const TCaso casos[] = {
        {022, std::nullopt},
        {002, std::nullopt},
        {077, std::nullopt},
        {022, soloDueno | QFile::ReadGroup},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.Umask);
        TCarpetaPrueba dir;
        const QString libro = dir.Ruta("libro.xlsx"), guardado = dir.Ruta("guardado.txt");
        if (c.Anterior) {
            for (const QString& ruta : {libro, guardado}) {
                GuardarArchivoAtomico(ruta, QByteArrayLiteral("previo"));
                QFile::setPermissions(ruta, *c.Anterior);
            }
        }
        const mode_t umaskPrueba = umask(c.Umask);
        GuardarArchivoAtomico(guardado, QByteArrayLiteral("texto"));
        Exportar(libro);
        umask(umaskPrueba);
        EXPECT_EQ(QFile::permissions(libro), QFile::permissions(guardado));
    }
#endif
}

// Strict readers refuse the ZIP64 extensions, and a sheet of attendance records never comes
// near the 4 GiB that need them: every part is a plain zip entry, in the central directory
// and in its own local header, which is where the zip library puts the extensions.
TEST_F(ExportarLibro, ElLibroEsUnZipSinExtensionesZip64)
{
    Exportar(FDir.Ruta("libro.xlsx"));
    QFile archivo(FDir.Ruta("libro.xlsx"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray zip = archivo.readAll();
    const auto u16 = [&zip](qsizetype i) { return qFromLittleEndian<quint16>(zip.constData() + i); };
    const auto u32 = [&zip](qsizetype i) { return qsizetype(qFromLittleEndian<quint32>(zip.constData() + i)); };
    // The version a reader needs and the extra fields of a header whose fixed part is ABytes long.
    const auto sinZip64 = [&](qsizetype AHeader, qsizetype AVersion, qsizetype ALargos, qsizetype ABytes) {
        EXPECT_LE(u16(AHeader + AVersion), 20);
        const qsizetype extra = AHeader + ABytes + u16(AHeader + ALargos);
        for (qsizetype campo = extra; campo < extra + u16(AHeader + ALargos + 2); campo += 4 + u16(campo + 2))
            EXPECT_NE(u16(campo), 0x0001);
    };
    const qsizetype fin = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    ASSERT_GE(fin, 0);
    EXPECT_EQ(zip.indexOf(QByteArray("PK\x06\x06", 4)), -1) << "registro final ZIP64";
    qsizetype entrada = u32(fin + 16);
    for (int i = 0; i < u16(fin + 10); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(zip.mid(entrada, 4), QByteArray("PK\x01\x02", 4));
        sinZip64(entrada, 6, 28, 46);
        const qsizetype local = u32(entrada + 42);
        ASSERT_EQ(zip.mid(local, 4), QByteArray("PK\x03\x04", 4));
        sinZip64(local, 4, 26, 30);
        entrada += 46 + u16(entrada + 28) + u16(entrada + 30) + u16(entrada + 32);
    }
}
