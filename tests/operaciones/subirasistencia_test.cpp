// The upload: the copy of what the view shows, and the one call to quil-servidor-sim over HTTP.
#include "clock/asistencia.h"
#include "clock/tablasreloj.h"
#include "common/fechahora.h"
#include "data/tablamemoria.h"
#include "conservidorsim.h"
#include "operaciones/controloperacion.h"
#include "operaciones/subirasistencia.h"

#include <QVariant>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Every field of every record the table shows, in its order, nulls told apart.
QList<QVariantList> Registros(TTablaMemoria& ATabla)
{
    QList<QVariantList> registros;
    for (ATabla.First(); !ATabla.Eof(); ATabla.Next()) {
        QVariantList campos;
        for (int c = 0; c < ATabla.FieldCount(); ++c)
            campos << (ATabla.Fields(c).IsNull() ? QVariant(QStringLiteral("<null>")) : ATabla.Fields(c).AsVariant());
        registros << campos;
    }
    return registros;
}

// Several stretches of records, filtered and ordered, one null in the middle of one of them.
TEST(RegistrosParaSubir, LlegaLoQueLaTablaMuestraEnSuOrdenConSusNulos)
{
    TTablaMemoria origen(QStringLiteral("memAsistencia"));
    DefinirCamposAsistencia(origen);
    origen.Open();
    const QStringList campos = TDataSetCamposAsistencia().EnOrdenDeRegistro();
    constexpr int registros = 20000;
    for (int i = 0; i < registros; ++i) {
        origen.Append();
        const int dia = 1 + i % 28, hora = i % 24, minuto = i % 60;
        const int valores[] = {1, i % 7, 1, i % 2, 2023, 3, dia, hora, minuto, 0};
        for (int c = 0; c < 10; ++c)
            origen.FieldByName(campos[c]).SetAsInteger(valores[c]);
        origen.FieldByName(campos[10]).SetAsDateTime(CodificarFechaHora(2023, 3, dia, hora, minuto));
        if (i != 9002)  // shown: its code passes the filter
            origen.FieldByName(campos[11]).SetAsInteger(i);
        origen.Post();
    }
    origen.SetFilter(QStringLiteral("Codigo < 5"));
    origen.SetFiltered(true);
    origen.SetIndexFieldNames(QStringLiteral("Dia"));
    const QList<QVariantList> esperados = Registros(origen);

    origen.SetRecNo(7);
    const std::unique_ptr<TTablaMemoria> destino = RegistrosParaSubir(origen);

    EXPECT_EQ(origen.RecNo(), 7);  // the view's current record stays where the operator left it
    EXPECT_EQ(destino->Nombre(), "memServidor");
    EXPECT_EQ(Registros(*destino), esperados);
    const auto conNulo = [](const QVariantList& ARegistro) { return ARegistro.contains(QStringLiteral("<null>")); };
    EXPECT_EQ(std::count_if(esperados.begin(), esperados.end(), conNulo), 1);
}

}  // namespace

namespace {
class SubidaAsistencia : public TConServidorSim {
protected:
    void SetUp() override { IniciarServidor({}, 10000); }

    std::unique_ptr<TTablaMemoria> Tabla(int ARegistros)
    {
        auto tabla = std::make_unique<TTablaMemoria>(QStringLiteral("memServidor"));
        DefinirCamposAsistencia(*tabla);
        tabla->Open();
        for (int i = 0; i < ARegistros; ++i) {
            tabla->Append();
            tabla->FieldByName(QStringLiteral("Codigo")).SetAsInteger(i + 1);
            tabla->FieldByName(QStringLiteral("Fecha_Hora")).SetAsDateTime(CodificarFechaHora(2023, 7, 1, 8, i));
            tabla->Post();
        }
        return tabla;
    }
    QString Subidas() { return TServidorSimPrueba::Ejecutar({"uploads", "--db", Base()}); }
};

// Once the request went out a cancel is refused: what the server may have stored is
// never abandoned.
TEST_F(SubidaAsistencia, UnaLlamadaConElNombreYSinVueltaAtrasAlEnviar)
{
    TControlOperacion control;
    EXPECT_TRUE(SubirAsistencia(conexion, QStringLiteral("julio 1.fds"), *Tabla(3), control));
    EXPECT_TRUE(Subidas().startsWith("julio 1.fds\t3\t")) << Subidas().toStdString();
    EXPECT_EQ(Subidas().count('\n'), 1);
    EXPECT_FALSE(control.Avance().Cancelable);
    EXPECT_FALSE(control.Cancelar());
}

TEST_F(SubidaAsistencia, CancelarAntesDeEnviarNoEnviaNada)
{
    TControlOperacion control([&](const TAvanceOperacion&) { control.Cancelar(); });
    EXPECT_THROW(SubirAsistencia(conexion, QStringLiteral("julio.fds"), *Tabla(3), control), ECancelada);
    EXPECT_TRUE(Subidas().isEmpty()) << Subidas().toStdString();
}
}  // namespace
