/*
 * Tests the operation log of a connected test clock. Actualizar reads every operation into
 * numbered lines and adds a success status line; on a refused read it empties the list and adds an
 * error line. GuardarCSV writes those lines with CR LF, and LimpiarBitacora erases the clock's log
 * but keeps the list. TRelojConBitacora seeds two operations before connecting.
 */
#include "carpetaprueba.h"
#include "clock/log.h"
#include "clock/sdk/codigosreloj.h"
#include "common/errores.h"
#include "relojprueba.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Distinct fixed values show where each field lands in a line. The line order is index, terminal,
// enrollment, Params4, Params1, Params2, Manipulacion, Params3 and date, so enrollment 15 with
// manipulation 30 gives "1,7,15,4,1,-2,30,3,…".
TOperacionReloj Operacion(int AEnrolamiento, int AManipulacion, TMomentoReloj AMomento)
{
    TOperacionReloj op;
    op.Terminal = 7;
    op.Enrolamiento = AEnrolamiento;
    op.Params4 = 4;
    op.Params1 = 1;
    op.Params2 = -2;
    op.Manipulacion = AManipulacion;
    op.Params3 = 3;
    op.Momento = AMomento;
    return op;
}

// A clock whose log holds two operations.
struct TRelojConBitacora : TRelojPrueba {
    TRelojConBitacora()
    {
        // The operations are added to the engine before Conectar, and the call must return 0.
        EXPECT_EQ(Motor->AgregarOperaciones({Operacion(15, 30, {2024, 3, 5, 7, 8, 9}),
                                             Operacion(0, 6, {2023, 12, 31, 23, 59, 0})}),
                  0);
        Conectar();
    }
};

// Dates are written without zero padding and quoted, and numbering starts at 1.
const QStringList lineasEsperadas{QStringLiteral("1,7,15,4,1,-2,30,3,\"2024-3-5 7:8:9\""),
                                  QStringLiteral("2,7,0,4,1,-2,6,3,\"2023-12-31 23:59:0\"")};
}  // namespace

TEST(Log, ActualizarLeeCadaOperacionConSuFechaEntreComillas)
{
    TRelojConBitacora r;
    TLog& log = r.Reloj.Log();
    log.Actualizar();
    EXPECT_EQ(log.Bitacora(), lineasEsperadas);
    EXPECT_EQ(r.Estado(), QStringList{QStringLiteral("Bitacora actualizada")});
}

TEST(Log, CadaLecturaVuelveANumerarDesdeUno)
{
    TRelojConBitacora r;
    TLog& log = r.Reloj.Log();
    log.Actualizar();
    // A second read gives the same lines, so each read replaces the list rather than appending to
    // it.
    log.Actualizar();
    EXPECT_EQ(log.Bitacora(), lineasEsperadas);
}

TEST(Log, UnaBitacoraVaciaDaUnaListaVaciaYLaLineaDeExito)
{
    TRelojPrueba r;
    r.Conectar();
    r.Reloj.Log().Actualizar();
    EXPECT_TRUE(r.Reloj.Log().Bitacora().isEmpty());
    EXPECT_EQ(r.Estado(), QStringList{QStringLiteral("Bitacora actualizada")});
}

TEST(Log, UnaLecturaRechazadaVaciaLaListaYDejaElError)
{
    TRelojConBitacora r;
    TLog& log = r.Reloj.Log();
    log.Actualizar();
    r.Motor->InyectarFalla(QStringLiteral("ReadOperationLog"), CodigoReloj::Ocupado);
    // The refused read empties the list that the first read filled.
    log.Actualizar();
    EXPECT_TRUE(log.Bitacora().isEmpty());
    EXPECT_EQ(r.Estado(), (QStringList{QStringLiteral("Bitacora actualizada"),
                                       LineaError(QStringLiteral("Leer bitacora"), CodigoReloj::Ocupado)}));
}

TEST(Log, GuardarCsvEscribeLasLineasYLoDice)
{
    TRelojConBitacora r;
    TLog& log = r.Reloj.Log();
    log.Actualizar();
    TCarpetaPrueba carpeta;
    const QString csv = carpeta.Ruta(QStringLiteral("bitacora.csv"));
    log.GuardarCSV(csv);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), (lineasEsperadas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    EXPECT_EQ(r.Estado().last(), QStringLiteral("Se guardo bitacora en %1").arg(csv));

    const int lineas = r.Estado().size();
    // A save that cannot create its file throws EFCreateError and adds no status line.
    EXPECT_THROW(log.GuardarCSV(carpeta.Ruta(QStringLiteral("no/hay/b.csv"))), EFCreateError);
    EXPECT_EQ(r.Estado().size(), lineas);
}

TEST(Log, LimpiarBitacoraBorraElRelojYNoLaLista)
{
    TRelojConBitacora r;
    TLog& log = r.Reloj.Log();
    log.Actualizar();
    log.LimpiarBitacora();
    EXPECT_EQ(r.Estado().last(), QStringLiteral("Se limpio la bitacora"));
    // LimpiarBitacora calls RefreshData exactly once, for device 7.
    EXPECT_EQ(r.Llamadas(QStringLiteral("RefreshData")), QStringList{QStringLiteral("RefreshData 7")});
    EXPECT_TRUE(r.Motor->Estado().Operaciones.empty());
    // The list read earlier stays as it was after the clock's log is erased.
    EXPECT_EQ(log.Bitacora(), lineasEsperadas);

    r.Motor->InyectarFalla(QStringLiteral("ClearOperationLog"), CodigoReloj::Ocupado);
    log.LimpiarBitacora();
    // A refused clear adds an error line built by LineaError instead of the success line.
    EXPECT_EQ(r.Estado().last(), LineaError(QStringLiteral("Error al limpiar la bitacora"), CodigoReloj::Ocupado));
}
