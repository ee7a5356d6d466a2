// Long work on a worker thread for a window: the window thread stays free, input is held,
// "Cancelar" stops what can stop, and every end reaches the right answer.
#include "esperaoperaciones.h"
#include "operaciones/controloperacion.h"
#include "seamprueba.h"
#include "ui/shared/ejecutoroperacion.h"
#include "ui/shared/frmprogreso.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {
// Each test installs the test seam for its whole run, so the error boxes the tests count are
// collected in FSeam->Cajas.
class EjecutorOperacion : public ::testing::Test {
protected:
    TSeamPruebaInstalado FSeam;
};

// Work that runs until it is cancelled, or for at most a few seconds.
void HastaCancelar(TControlOperacion& AControl)
{
    // One phase of 100 steps. The loop makes 300 sleeps of 10 ms, so uncancelled work lasts about
    // 3 seconds, and the cancel test's 2500 ms bound depends on that.
    AControl.Fase(QStringLiteral("Trabajando"), 100);
    for (int i = 0; i < 300; ++i) {
        // i % 100 keeps each step inside the phase's 100 steps: for i = 250 it reports 50.
        AControl.Avanzar(i % 100);
        QThread::msleep(10);
    }
}
}  // namespace

TEST_F(EjecutorOperacion, LaVentanaSigueViva_LaEntradaSeRetieneYCancelarDetieneElTrabajo)
{
    QDialog ventana;
    auto* boton = new QPushButton(QStringLiteral("Proceder"), &ventana);
    int clics = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] { ++clics; });
    ventana.show();
    bool cancelada = false, terminada = false;
    // The flag starts true, so work that never ran also fails the check that it left the window
    // thread.
    std::atomic<bool> enElHiloDeLaVentana{true};
    // The brace list holds the answers in the order done, failed, cancelled. Only the done and
    // cancelled answers are given here.
    TEjecutorOperacion* ejecutor = TEjecutorOperacion::Iniciar(
        &ventana,
        [&](TControlOperacion& c) {
            enElHiloDeLaVentana = QThread::currentThread() == ventana.thread();
            HastaCancelar(c);
        },
        {[&] { terminada = true; }, {}, [&] { cancelada = true; }});

    // The window thread answers a timer while the work runs.
    QElapsedTimer reloj;
    reloj.start();
    int latidos = 0;
    QTimer latido;
    QObject::connect(&latido, &QTimer::timeout, [&] { ++latidos; });
    latido.start(10);
    // qWait runs the window thread's event loop for 500 ms. A 10 ms timer can beat about 50 times
    // in that span, and more than 20 beats shows the work did not block the loop.
    QTest::qWait(500);
    EXPECT_GT(latidos, 20);
    EXPECT_FALSE(enElHiloDeLaVentana);

    // While the work runs, the click must be held back and never reach the button.
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(clics, 0) << "a click reached a window while work ran";
    ASSERT_NE(ejecutor->Progreso(), nullptr);
    EXPECT_TRUE(ejecutor->Progreso()->isVisible());
    auto* cancelar = ejecutor->Progreso()->findChild<QPushButton*>(QStringLiteral("btnCancelar"));
    ASSERT_NE(cancelar, nullptr);
    EXPECT_EQ(cancelar->text(), "Cancelar");
    // Cancel comes about 500 ms in. Finishing in under 2500 ms, against the loop's 3 s, shows the
    // work stopped early.
    QTest::mouseClick(cancelar, Qt::LeftButton);
    ASSERT_TRUE(EsperarOperaciones(10000));
    EXPECT_TRUE(cancelada);
    EXPECT_FALSE(terminada);
    EXPECT_LT(reloj.elapsed(), 2500);
    // A cancelled operation reports no error box.
    EXPECT_TRUE(FSeam->Cajas.isEmpty());

    // Once the work has ended, input reaches the window again.
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(clics, 1) << "input is held back after the work ended";
}

TEST_F(EjecutorOperacion, PasadoElPuntoSinRetornoCancelarSeApagaYElTrabajoTermina)
{
    QDialog ventana;
    ventana.show();
    bool terminada = false;
    std::atomic<bool> sinRetorno{false};
    TEjecutorOperacion* ejecutor = TEjecutorOperacion::Iniciar(
        &ventana,
        [&](TControlOperacion& c) {
            // After SinRetorno, the cancel button is disabled and the phase label shows the text
            // given here.
            c.SinRetorno(QStringLiteral("Escribiendo en el reloj; ya no se puede cancelar"));
            sinRetorno = true;
            QThread::msleep(600);
        },
        {[&] { terminada = true; }});
    // 450 ms falls inside the 600 ms sleep, so the work is past the point of no return but has not
    // finished.
    QTest::qWait(450);
    ASSERT_TRUE(sinRetorno);
    ASSERT_NE(ejecutor->Progreso(), nullptr);
    EXPECT_FALSE(ejecutor->Progreso()->findChild<QPushButton*>(QStringLiteral("btnCancelar"))->isEnabled());
    EXPECT_EQ(ejecutor->Progreso()->findChild<QLabel*>(QStringLiteral("lblFase"))->text(),
              "Escribiendo en el reloj; ya no se puede cancelar");
    // Cancelar answers false once the work can no longer be cancelled.
    EXPECT_FALSE(ejecutor->Cancelar());
    ASSERT_TRUE(EsperarOperaciones(10000));
    EXPECT_TRUE(terminada);
}

TEST_F(EjecutorOperacion, UnFalloLlegaAlReporteGeneralOALaRespuestaDeLaVentana)
{
    QDialog ventana;
    ventana.show();
    // No failure answer is given, so the error goes to the general report and is seen as one box.
    TEjecutorOperacion::Iniciar(&ventana, [](TControlOperacion&) { throw EError(QStringLiteral("No hay reloj")); }, {});
    ASSERT_TRUE(EsperarOperaciones());
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_TRUE(FSeam->Cajas[0].Texto.contains("No hay reloj")) << FSeam->Cajas[0].Texto.toStdString();

    QString visto;
    int valor = 0;
    // Two operations are started back to back. The second has its own failure answer, so it must
    // add no box.
    TEjecutorOperacion::IniciarConResultado(
        &ventana, [](TControlOperacion&) { return 42; }, [&](int& v) { valor = v; });
    TEjecutorOperacion::Iniciar(&ventana, [](TControlOperacion&) { throw EError(QStringLiteral("Sin servidor")); },
                                {{}, [&](const std::exception& e) { visto = MensajeDeError(e); }});
    ASSERT_TRUE(EsperarOperaciones());
    EXPECT_EQ(valor, 42);
    EXPECT_EQ(visto, "Sin servidor");
    // There is still exactly one box, the one from the first failure.
    EXPECT_EQ(FSeam->Cajas.size(), 1);
}

// A window that goes while its work runs (the program closing) stops the work and waits for
// it; nothing answers into the freed window.
TEST_F(EjecutorOperacion, UnaVentanaQueSeCierraDetieneSuTrabajo)
{
    bool respondida = false;
    {
        QDialog ventana;
        ventana.show();
        // Leaving the block destroys the window about 50 ms into work that would otherwise run for
        // about 3 s.
        TEjecutorOperacion::Iniciar(&ventana, HastaCancelar, {[&] { respondida = true; }, {}, [&] { respondida = true; }});
        QTest::qWait(50);
    }
    // Destroying the window stopped its work and waited for it, so nothing is left in progress.
    EXPECT_EQ(TEjecutorOperacion::EnCurso(), 0);
    // A further wait lets any queued answer be delivered. None may arrive, because the window is
    // gone.
    QTest::qWait(50);
    EXPECT_FALSE(respondida);
}

// Work started while other work runs waits its turn: the two never overlap and their answers
// come in the order the work was started.
TEST_F(EjecutorOperacion, UnaOperacionIniciadaMientrasOtraCorreEsperaSuTurno)
{
    QDialog ventana;
    ventana.show();
    std::atomic<int> corriendo{0};
    std::atomic<bool> solapadas{false};
    QStringList orden;
    const auto trabajo = [&](TControlOperacion&) {
        // Increment-then-compare catches a second job that starts while the first is still
        // sleeping.
        if (++corriendo > 1)
            solapadas = true;
        QThread::msleep(100);
        --corriendo;
    };
    TEjecutorOperacion::Iniciar(&ventana, trabajo, {[&] { orden << "primera"; }});
    TEjecutorOperacion::Iniciar(&ventana, trabajo, {[&] { orden << "segunda"; }});
    // Right after starting, both operations count as in progress, the second waiting behind the
    // first.
    EXPECT_EQ(TEjecutorOperacion::EnCurso(), 2);
    ASSERT_TRUE(EsperarOperaciones());
    EXPECT_FALSE(solapadas);
    EXPECT_EQ(orden, (QStringList{"primera", "segunda"}));
}
