#pragma once

class TAlmacenServidor;

// The demonstration data of `--seed demo`, written only into an empty store so that a
// restart with the same option changes nothing:
//  - clocks "Planta norte" 127.0.0.1:4370, "Oficinas centrales" 127.0.0.1:4371 (the two
//    clock emulators of the demo) and "Recepción" 127.0.0.1:4372;
//  - two companies;
//  - fifty named employees with codes 1..50 (the enrolment numbers of the users that
//    quil-reloj-sim --seed-users creates) and access cards.
// Returns false when the store already held data and nothing was written.
bool SembrarDemo(TAlmacenServidor& almacen);

// The number of employees SembrarDemo writes.
inline constexpr int kEmpleadosDemo = 50;
