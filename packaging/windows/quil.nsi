; The Windows installer: the four programs with Qt and the C++ runtime beside them, a
; start-menu entry for the client and an uninstaller. scripts/windows fills in VERSION, the
; folder the programs were laid out in (ORIGEN) and the installer's file (SALIDA).
; A 64-bit installer for 64-bit programs: it runs wherever they can, Wine's 64-bit-only
; prefixes included, and sees the 64-bit Program Files and registry as they are.
Target amd64-unicode
!include "MUI2.nsh"

!define PRODUCTO "Quil Client"
!define CLAVE_DESINSTALAR "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quil"

Name "${PRODUCTO}"
OutFile "${SALIDA}"
InstallDir "$PROGRAMFILES64\Quil"
InstallDirRegKey HKLM "Software\Quil" "Carpeta"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=3082 "ProductName" "${PRODUCTO}"
VIAddVersionKey /LANG=3082 "CompanyName" "Quil"
VIAddVersionKey /LANG=3082 "FileDescription" "Instalador de Quil Client"
VIAddVersionKey /LANG=3082 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=3082 "LegalCopyright" "Quil"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\quil-client.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Quil" SecQuil
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${ORIGEN}/*"
  CreateDirectory "$SMPROGRAMS\Quil"
  CreateShortcut "$SMPROGRAMS\Quil\Quil Client.lnk" "$INSTDIR\quil-client.exe"
  CreateShortcut "$SMPROGRAMS\Quil\Desinstalar Quil.lnk" "$INSTDIR\desinstalar.exe"
  WriteUninstaller "$INSTDIR\desinstalar.exe"
  WriteRegStr HKLM "Software\Quil" "Carpeta" "$INSTDIR"
  WriteRegStr HKLM "${CLAVE_DESINSTALAR}" "DisplayName" "${PRODUCTO}"
  WriteRegStr HKLM "${CLAVE_DESINSTALAR}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLAVE_DESINSTALAR}" "Publisher" "Quil"
  WriteRegStr HKLM "${CLAVE_DESINSTALAR}" "DisplayIcon" "$INSTDIR\quil-client.exe"
  WriteRegStr HKLM "${CLAVE_DESINSTALAR}" "UninstallString" '"$INSTDIR\desinstalar.exe"'
  WriteRegDWORD HKLM "${CLAVE_DESINSTALAR}" "NoModify" 1
  WriteRegDWORD HKLM "${CLAVE_DESINSTALAR}" "NoRepair" 1
SectionEnd

; Only what the installer put there goes: the settings and data each user keeps in their own
; folders stay, and so does a config.ini an administrator left beside the programs.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Quil\Quil Client.lnk"
  Delete "$SMPROGRAMS\Quil\Desinstalar Quil.lnk"
  RMDir "$SMPROGRAMS\Quil"
  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\LEEME.md"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\imageformats"
  RMDir /r "$INSTDIR\translations"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${CLAVE_DESINSTALAR}"
  DeleteRegKey HKLM "Software\Quil"
SectionEnd
