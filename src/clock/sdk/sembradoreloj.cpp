/*
 * Generates plausible emulator data from a seed: users with random names, cards and settings,
 * weekday punches around 08:00 and 17:00, and a daily pattern of operation-log entries. Each
 * function seeds its own mt19937 from its argument, so with a given standard library the same
 * inputs repeat the same data. Punches are built one day at a time, sorted within the day and
 * taken from the earliest day onward, so the list comes out chronological. UsuariosParaMarcaciones
 * picks a user count large enough for a wanted number of punches.
 */
#include "clock/sdk/sembradoreloj.h"

#include <QTime>
#include <algorithm>
#include <random>

namespace {
const char* const nombres[] = {
    "María", "José", "Juan", "Ana", "Luis", "Carmen", "Carlos", "Laura", "Miguel", "Rosa",
    "Jorge", "Patricia", "Fernando", "Lucía", "Ricardo", "Sofía", "Alejandro", "Elena",
    "Manuel", "Gabriela", "Roberto", "Verónica", "Francisco", "Adriana", "Javier", "Claudia",
    "Andrés", "Mónica", "Héctor", "Silvia", "Raúl", "Teresa", "Sergio", "Paola", "Arturo",
    "Beatriz", "Eduardo", "Diana", "Óscar", "Natalia"};
const char* const apellidos[] = {
    "García", "Hernández", "Martínez", "López", "González", "Pérez", "Rodríguez", "Sánchez",
    "Ramírez", "Cruz", "Flores", "Gómez", "Morales", "Vázquez", "Reyes", "Jiménez", "Torres",
    "Díaz", "Gutiérrez", "Ruiz", "Mendoza", "Aguilar", "Ortiz", "Moreno", "Castillo", "Romero",
    "Álvarez", "Méndez", "Chávez", "Rivera", "Juárez", "Ramos", "Domínguez", "Herrera",
    "Medina", "Castro", "Vargas", "Guzmán", "Velázquez", "Muñoz"};

template <class T, size_t N>
const T& Elegir(const T (&ALista)[N], std::mt19937& AAzar)
{
    // The index is drawn uniformly from 0 to N-1, so every entry is equally likely.
    return ALista[std::uniform_int_distribution<size_t>(0, N - 1)(AAzar)];
}

bool Probable(double AProbabilidad, std::mt19937& AAzar)
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(AAzar) < AProbabilidad;
}

bool EsLaborable(const QDate& ADia)
{
    // Qt numbers days from 1 for Monday to 7 for Sunday, so only Monday to Friday are working
    // days.
    return ADia.dayOfWeek() <= 5;
}

TMomentoReloj Momento(const QDate& ADia, int ASegundosDelDia)
{
    // QTime::addSecs would wrap past midnight, but Alrededor already keeps the seconds within
    // 0..86399.
    const QTime t = QTime(0, 0).addSecs(ASegundosDelDia);
    return {ADia.year(), ADia.month(), ADia.day(), t.hour(), t.minute(), t.second()};
}

// A time of day around AHora (in seconds) with a spread of a few minutes, inside the day.
int Alrededor(int AHora, std::normal_distribution<double>& ADesvio, std::mt19937& AAzar)
{
    // Example: 8*3600 = 28800 with a draw of -300.7 truncates to -300, giving 28500, which is
    // 07:55:00.
    return std::clamp(AHora + static_cast<int>(ADesvio(AAzar)), 0, 86399);
}
}  // namespace

std::vector<TUsuarioReloj> SembrarUsuarios(int ACantidad, int APrimero, quint32 ASemilla)
{
    std::mt19937 azar(ASemilla);
    std::vector<TUsuarioReloj> usuarios;
    // The max keeps a negative count from becoming a huge size_t reservation; the loop then adds
    // nothing.
    usuarios.reserve(static_cast<size_t>(std::max(0, ACantidad)));
    for (int i = 0; i < ACantidad; ++i) {
        TUsuarioReloj u;
        // Enrolments are consecutive from APrimero. Example: APrimero 1000 and three users give
        // "1000", "1001" and "1002".
        u.Enrolamiento = QString::number(APrimero + i);
        u.Nombre = QString::fromUtf8(Elegir(nombres, azar)) + QLatin1Char(' ')
                   + QString::fromUtf8(Elegir(apellidos, azar)) + QLatin1Char(' ')
                   + QString::fromUtf8(Elegir(apellidos, azar));
        // Cards are ten digits as printed on them, leading zeros included.
        u.Tarjeta = QStringLiteral("%1").arg(std::uniform_int_distribution<qint64>(
                                                 1000000, 4294967295LL)(azar),
                                             10, 10, QLatin1Char('0'));
        // The first user always gets privilege 3, so a non-empty set has at least one; each of the
        // others has a 2% chance.
        u.Privilegio = (i == 0 || Probable(0.02, azar)) ? 3 : 0;
        if (Probable(0.1, azar))
            u.Password = QString::number(std::uniform_int_distribution<int>(1000, 9999)(azar));
        // About 3% of users are disabled.
        u.Habilitado = !Probable(0.03, azar);
        u.Dedos = Probable(0.6, azar) ? 0b11 : 0b1;  // right index, often also the middle finger
        u.Cara = Probable(0.1, azar);
        usuarios.push_back(std::move(u));
    }
    return usuarios;
}

int UsuariosParaMarcaciones(int ACantidad)
{
    // About 130 working days of two punches each.
    return std::clamp((ACantidad + 259) / 260, 10, LimiteReloj::CapacidadUsuarios);
}

std::vector<TMarcacion> SembrarMarcaciones(const std::vector<TUsuarioReloj>& AUsuarios,
                                           int ACantidad, const QDate& AHasta, quint32 ASemilla)
{
    std::vector<TMarcacion> marcaciones;
    // No users or a count of zero or less gives an empty list.
    if (AUsuarios.empty() || ACantidad <= 0)
        return marcaciones;
    std::mt19937 azar(ASemilla);
    std::normal_distribution<double> desvio(0.0, 9 * 60.0);
    // Working days needed when 95 of every 100 users come and punch twice.
    const double porDia = std::max(1.0, static_cast<double>(AUsuarios.size()) * 2 * 0.95);
    // A margin for the days when more stay away: the loop stops at ACantidad anyway.
    qint64 laborables = static_cast<qint64>(ACantidad / porDia * 1.05) + 2;
    // The walk back starts before AHasta, and generation later runs forward only while the day is
    // before AHasta, so no punch falls on AHasta or later.
    QDate dia = AHasta.addDays(-1);
    while (laborables > 0) {
        dia = dia.addDays(-1);
        if (EsLaborable(dia))
            --laborables;
    }
    marcaciones.reserve(static_cast<size_t>(ACantidad));
    std::vector<TMarcacion> delDia;
    // The loop also stops on reaching AHasta, so if absences exceed the margin fewer than
    // ACantidad punches come back.
    while (static_cast<int>(marcaciones.size()) < ACantidad && dia < AHasta) {
        if (EsLaborable(dia)) {
            delDia.clear();
            for (const auto& u : AUsuarios) {
                if (Probable(0.05, azar))
                    continue;  // absent
                // A user with fingerprints gets verification 1 in about 85% of cases; otherwise,
                // and always for users without fingerprints, it is 2.
                const int verificacion = u.Dedos != 0 && !Probable(0.15, azar) ? 1 : 2;
                TMarcacion entrada{u.Enrolamiento, verificacion, 0};
                entrada.PonerMomento(Momento(dia, Alrededor(8 * 3600, desvio, azar)));
                TMarcacion salida{u.Enrolamiento, verificacion, 1};
                salida.PonerMomento(Momento(dia, Alrededor(17 * 3600, desvio, azar)));
                delDia.push_back(std::move(entrada));
                delDia.push_back(std::move(salida));
            }
            // Sorting the day's punches makes the list chronological. When ACantidad is reached
            // mid-day, the latest punches of that day are the ones dropped.
            std::sort(delDia.begin(), delDia.end(), [](const TMarcacion& a, const TMarcacion& b) {
                return a.Momento() < b.Momento();
            });
            for (auto& m : delDia) {
                if (static_cast<int>(marcaciones.size()) == ACantidad)
                    break;
                marcaciones.push_back(std::move(m));
            }
        }
        dia = dia.addDays(1);
    }
    return marcaciones;
}

std::vector<TOperacionReloj> SembrarOperaciones(int ACantidad, int ATerminal,
                                                const QDate& AHasta, quint32 ASemilla)
{
    std::mt19937 azar(ASemilla);
    std::vector<TOperacionReloj> operaciones;
    if (ACantidad <= 0)
        return operaciones;
    operaciones.reserve(static_cast<size_t>(ACantidad));
    // Power-on every morning, then now and then an administrator at the menu, enrolling
    // users and fingerprints or changing a setting.
    const int porDia = 4;
    // The count is spread over consecutive calendar days, weekends included, four per day.
    // Example: 10 operations start 10/4 + 1 = 3 days before AHasta and fill 4, 4 and 2 entries,
    // ending the day before AHasta.
    QDate dia = AHasta.addDays(-(ACantidad / porDia) - 1);
    std::normal_distribution<double> desvio(0.0, 20 * 60.0);
    while (static_cast<int>(operaciones.size()) < ACantidad) {
        // The four slots are around 07:30, 10:00, 10:10 and 12:00 with a 20-minute spread.
        // Neighbouring slots can come out of order, which is why everything is sorted at the end.
        const int segundos[porDia] = {Alrededor(7 * 3600 + 1800, desvio, azar),
                                      Alrededor(10 * 3600, desvio, azar),
                                      Alrededor(10 * 3600 + 600, desvio, azar),
                                      Alrededor(12 * 3600, desvio, azar)};
        // Slot 0 is always manipulation 0 and slot 1 always 4. Slot 2 is 6 or 8 with even odds,
        // and slot 3 is 5 in 70% of draws, otherwise 10.
        const int manipulaciones[porDia] = {0, 4, Probable(0.5, azar) ? 6 : 8,
                                            Probable(0.7, azar) ? 5 : 10};
        for (int k = 0; k < porDia && static_cast<int>(operaciones.size()) < ACantidad; ++k) {
            TOperacionReloj op;
            op.Terminal = ATerminal;
            // Manipulation 0 gets enrolment 0; every other one gets 1.
            op.Enrolamiento = manipulaciones[k] == 0 ? 0 : 1;
            op.Manipulacion = manipulaciones[k];
            // Params1 is drawn from 1..200 only for manipulations 6, 8 and 10. Params2, drawn from
            // 0..9, is set only for 8.
            op.Params1 = manipulaciones[k] >= 6 ? std::uniform_int_distribution<int>(1, 200)(azar) : 0;
            op.Params2 = manipulaciones[k] == 8 ? std::uniform_int_distribution<int>(0, 9)(azar) : 0;
            op.Momento = Momento(dia, segundos[k]);
            operaciones.push_back(op);
        }
        dia = dia.addDays(1);
    }
    // A stable sort keeps entries with equal moments in the order they were generated.
    std::stable_sort(operaciones.begin(), operaciones.end(),
                     [](const TOperacionReloj& a, const TOperacionReloj& b) {
                         return a.Momento < b.Momento;
                     });
    return operaciones;
}
