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

#include <gtest/gtest.h>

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
