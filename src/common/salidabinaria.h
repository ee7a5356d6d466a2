#pragma once

// The console programs write exactly the bytes they mean on stdout and stderr. On Windows the
// C library would otherwise turn every "\n" into "\r\n", and a CSV's "\r\n" into "\r\r\n",
// so that what a script reads or saves differs from what the program wrote. Call it before
// the first write; elsewhere it does nothing.
void SalidaEstandarBinaria();
