/*
 * Checks that the seeding functions produce valid, deterministic test data. Users must pass the
 * engine's validation, have distinct codes, three-part names, 10-character cards and at least one
 * fingerprint. Punches must fall on past weekdays near 8:00 or 17:00 and be sorted in time.
 * Operations must carry the given terminal and be in time order.
 */
#include "clock/sdk/motorreloj.h"
#include "clock/sdk/sembradoreloj.h"
#include "qtgtest.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(SembradoReloj, UsuariosConNombreYTarjeta)
{
    // The first user's code equals the second argument, and calling again with the same arguments
    // yields an equal list, so the output depends only on those arguments.
    const auto usuarios = SembrarUsuarios(200, 5, 1);
    ASSERT_EQ(usuarios.size(), 200u);
    QSet<QString> enrolamientos;
    for (const auto& u : usuarios) {
        EXPECT_EQ(TMotorReloj::ValidarUsuario(u), 0);
        EXPECT_EQ(u.Nombre.split(QLatin1Char(' ')).size(), 3) << u.Nombre.toStdString();
        EXPECT_EQ(u.Tarjeta.size(), 10);
        EXPECT_GT(u.Huellas(), 0);
        enrolamientos.insert(u.Enrolamiento);
    }
    EXPECT_EQ(enrolamientos.size(), 200);
    EXPECT_EQ(usuarios.front().Enrolamiento, QStringLiteral("5"));
    // Only the first user is checked for privilege 3.
    EXPECT_EQ(usuarios.front().Privilegio, 3);  // someone must be able to open the menu
    EXPECT_TRUE(usuarios == SembrarUsuarios(200, 5, 1));
}

TEST(SembradoReloj, MarcacionesEnDiasLaborablesHacia8y17)
{
    const QDate hoy(2024, 6, 14);
    const auto usuarios = SembrarUsuarios(40, 1, 1);
    // 10000 punches for 40 users, dated before the given day.
    const auto marcaciones = SembrarMarcaciones(usuarios, 10000, hoy, 2);
    ASSERT_EQ(marcaciones.size(), 10000u);
    QSet<int> meses;
    for (size_t i = 0; i < marcaciones.size(); ++i) {
        const TMarcacion& m = marcaciones[i];
        ASSERT_EQ(TMotorReloj::ValidarMarcacion(m), 0);
        const QDate dia(m.Year, m.Mes, m.Dia);
        EXPECT_LE(dia.dayOfWeek(), 5);
        EXPECT_LT(dia, hoy);
        const int minutos = m.Hora * 60 + m.Minutos;
        // InOut 0 is checked against 8:00 (480 minutes) and any other value against 17:00 (1020
        // minutes).
        const int centro = m.InOut == 0 ? 8 * 60 : 17 * 60;
        // For example, 7:15 is 435 minutes, 45 away from 480, and passes; 9:00 is 540, 60 away,
        // and fails.
        EXPECT_LT(std::abs(minutos - centro), 60) << m.Hora << ":" << m.Minutos;
        if (i > 0) {
            EXPECT_LE(marcaciones[i - 1].Momento(), m.Momento());
        }
        // Year * 12 + Mes gives one key per calendar month; June 2024 is 2024 * 12 + 6 = 24294.
        meses.insert(m.Year * 12 + m.Mes);
    }
    EXPECT_GE(meses.size(), 3);  // spread over past months
}

TEST(SembradoReloj, BitacoraOrdenada)
{
    // The second argument, 7, is the terminal that every operation must carry.
    const auto operaciones = SembrarOperaciones(500, 7, QDate(2024, 6, 14), 3);
    ASSERT_EQ(operaciones.size(), 500u);
    for (size_t i = 0; i < operaciones.size(); ++i) {
        EXPECT_TRUE(operaciones[i].Momento.EsValido());
        EXPECT_EQ(operaciones[i].Terminal, 7);
        if (i > 0) {
            EXPECT_LE(operaciones[i - 1].Momento, operaciones[i].Momento);
        }
    }
}
