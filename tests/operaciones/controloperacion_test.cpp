// The control an operation shares with whoever runs it: cancel requests and the point of no
// return.
#include "operaciones/controloperacion.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

TEST(ControlOperacion, UnaCancelacionDetieneLaSiguienteFaseOPasoYNoSeAceptaTrasElPuntoSinRetorno)
{
    TControlOperacion control;
    control.Fase(QStringLiteral("Leyendo"), 10);
    control.Avanzar(3);
    EXPECT_EQ(control.Avance().Hechos, 3);
    EXPECT_TRUE(control.Cancelar());
    EXPECT_THROW(control.Avanzar(4), ECancelada);
    EXPECT_THROW(control.Fase(QStringLiteral("Guardando")), ECancelada);
    // A request that came first stops the work before anything irreversible starts.
    EXPECT_THROW(control.SinRetorno(QStringLiteral("Enviando")), ECancelada);

    TControlOperacion enviado;
    enviado.SinRetorno(QStringLiteral("Enviando"));
    EXPECT_FALSE(enviado.Avance().Cancelable);
    EXPECT_FALSE(enviado.Cancelar());
    EXPECT_NO_THROW(enviado.Fase(QStringLiteral("Esperando la respuesta")));
}

TEST(ControlOperacion, AvisaCadaFaseYElAvanceSinInundar)
{
    QStringList avisos;
    TControlOperacion control([&](const TAvanceOperacion& a) { avisos << QStringLiteral("%1 %2/%3").arg(a.Texto).arg(a.Hechos).arg(a.Total); });
    control.Fase(QStringLiteral("Leyendo"), 1000000);
    for (int i = 1; i <= 1000000; ++i)
        control.Avanzar(i);
    control.Fase(QStringLiteral("Guardando"));
    ASSERT_GE(avisos.size(), 2);
    EXPECT_LT(avisos.size(), 100);
    EXPECT_EQ(avisos.first(), "Leyendo 0/1000000");
    EXPECT_EQ(avisos.last(), "Guardando 0/0");
}

// A read that waits on a peer that never answers ends as soon as the operation it belongs to
// is cancelled, well before its own deadline.
TEST(ControlOperacion, UnaCancelacionTerminaLaEsperaDeUnaLecturaInterrumpible)
{
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    TControlOperacion control;
    TSocketBloqueante::TResultado resultado = TSocketBloqueante::TResultado::Ok;
    QThread* hilo = QThread::create([&] {
        TSocketBloqueante socket;
        ASSERT_EQ(socket.Conectar(QStringLiteral("127.0.0.1"), servidor.serverPort(), QDeadlineTimer(5000)),
                  TSocketBloqueante::TResultado::Ok);
        const TControlOperacion::TEsperasInterrumpibles interrumpibles(control);
        QByteArray datos;
        resultado = socket.Leer(datos, QDeadlineTimer(60000));
    });
    hilo->start();
    QThread::msleep(200);
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_TRUE(control.Cancelar());
    EXPECT_TRUE(hilo->wait(10000));
    EXPECT_EQ(resultado, TSocketBloqueante::TResultado::Interrumpido);
    delete hilo;
}
