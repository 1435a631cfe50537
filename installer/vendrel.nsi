; Vendrel-Setup.exe: installs the keyboard's configuration program under Program Files, with a
; Start-menu entry, an optional start with Windows and an uninstaller registered with the system.
; Built by scripts/package, which lists the files of the dist folder into FILES:
;   makensis -DDIST=<dist folder> -DFILES=<files.nsh> -DOUTFILE=<setup.exe> [-DAMD64] vendrel.nsi
; AMD64 builds the same installer over the x86_64 build, for machines whose Wine runs only 64-bit
; programs; the program ships as the x86 build.

!ifndef DIST
  !error "define DIST, FILES and OUTFILE (scripts/package does)"
!endif
!ifndef FILES
  !error "define DIST, FILES and OUTFILE (scripts/package does)"
!endif
!ifndef OUTFILE
  !error "define DIST, FILES and OUTFILE (scripts/package does)"
!endif

!ifdef AMD64
  Target amd64-unicode
  !define PROGRAM_FILES "$PROGRAMFILES64"
!else
  Target x86-unicode
  !define PROGRAM_FILES "$PROGRAMFILES"
!endif

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Corvasse Vendrel Gaming Keyboard"
!define PUBLISHER "Corvasse"
!define VERSION "1.0"
!define EXE "Vendrel.exe"
!define UNINSTALLER "Uninstall.exe"
; The single-instance mutex of the running program: it goes when the process has ended.
!define INSTANCE_MUTEX "RX73P05D"
!define SYNCHRONIZE 0x00100000
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendrel"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "Vendrel"
; What an install did, in the program folder: a silent install shows no details.
!define SETUP_LOG "Setup.log"
; The local Users group by its well-known SID: its name differs with the system's language.
!define USERS_SID "S-1-5-32-545"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "${PROGRAM_FILES}\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
BrandingText "${PRODUCT} ${VERSION}"
ShowUninstDetails show

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${PUBLISHER}"

!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
; No "run now" on the finish page: the program would inherit the installer's elevation, and a later
; start by the user could then neither show nor end that instance.
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Ends a running instance of the installed program before its files are replaced or removed.
; "/Kill" asks the running instance to close and returns at once; the instance's mutex disappears
; when its process has ended, so waiting on the mutex waits for the end itself.
!macro DEFINE_END_RUNNING_PROGRAM prefix
  Function ${prefix}EndRunningProgram
    ${If} ${FileExists} "$INSTDIR\${EXE}"
      DetailPrint "Closing ${PRODUCT} if it runs"
      ExecWait '"$INSTDIR\${EXE}" /Kill'
      System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${INSTANCE_MUTEX}") p.r0'
      ${If} $0 P<> 0
        System::Call 'kernel32::WaitForSingleObject(p r0, i 20000) i.r1'
        System::Call 'kernel32::CloseHandle(p r0)'
      ${EndIf}
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro DEFINE_END_RUNNING_PROGRAM ""
!insertmacro DEFINE_END_RUNNING_PROGRAM "un."

; Deletes the file whose path is on the stack. A module of a process that is still ending may be
; locked for a moment: the delete is tried again for up to ten seconds.
Function un.RemoveFile
  Exch $R0
  Push $R1
  StrCpy $R1 0
  ${Do}
    Delete "$R0"
    ${IfNot} ${FileExists} "$R0"
    ${OrIf} $R1 >= 40
      ${Break}
    ${EndIf}
    IntOp $R1 $R1 + 1
    Sleep 250
  ${Loop}
  ${If} ${FileExists} "$R0"
    DetailPrint "Could not remove $R0"
  ${EndIf}
  Pop $R1
  Pop $R0
FunctionEnd

!macro VENDREL_REMOVE_FILE path
  Push "${path}"
  Call un.RemoveFile
!macroend

; Appends the line on the stack to the details and to Setup.log (UTF-16, so that any folder name
; survives).
Function AppendLog
  Exch $0
  Push $1
  DetailPrint "$0"
  ClearErrors
  ${IfNot} ${FileExists} "$INSTDIR\${SETUP_LOG}"
    FileOpen $1 "$INSTDIR\${SETUP_LOG}" w
    ${IfNot} ${Errors}
      FileWriteWord $1 0xFEFF
      FileClose $1
    ${EndIf}
  ${EndIf}
  ClearErrors
  FileOpen $1 "$INSTDIR\${SETUP_LOG}" a
  ${IfNot} ${Errors}
    FileSeek $1 0 END
    FileWriteUTF16LE $1 "$0$\r$\n"
    FileClose $1
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

!macro VENDREL_LOG text
  Push "${text}"
  Call AppendLog
!macroend

; Gives the Users group modify rights on the file whose path is on the stack, so that a standard
; user's program can save per-key colours in the program folder. A grant that fails leaves the
; install as it is: the program then keeps such changes for its session and says so.
Function GrantUsersModify
  Exch $0
  Push $1
  Push $2
  Push $3
  StrCpy $3 '"$SYSDIR\icacls.exe" "$0" /grant *${USERS_SID}:(M)'
  nsExec::ExecToStack $3
  Pop $1  ; the exit code, or "error" when icacls could not be started
  Pop $2  ; what it printed
  ${If} $1 == 0
    !insertmacro VENDREL_LOG "Granted the Users group modify rights: $3 exit code 0 $2"
  ${Else}
    !insertmacro VENDREL_LOG "Could not grant the Users group modify rights: $3 gave $1 $2; a standard user's per-key colours will last only for a session"
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; The per-key colour files the program writes beside its skin, each made from the factory
; template when it is missing (a file already there is the user's and stays as it is), and the
; Users group allowed to change exactly these: a standard user may not create files there.
!macro VENDREL_COLOUR_FILE profile
  SetOverwrite off
  File "/oname=UserDengColor_${profile}.userd" "${DIST}/Skins/UserDengColor_3.userd"
  SetOverwrite on
  Push "$INSTDIR\Skins\UserDengColor_${profile}.userd"
  Call GrantUsersModify
!macroend

; VENDREL_INSTALL_FILES and VENDREL_REMOVE_FILES: every file and folder of the dist folder.
!include "${FILES}"

Section "${PRODUCT}" SecProgram
  SectionIn RO
  Call EndRunningProgram
  !insertmacro VENDREL_INSTALL_FILES
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  !insertmacro VENDREL_LOG "Installed ${PRODUCT} ${VERSION} into $INSTDIR"

  SetOutPath "$INSTDIR\Skins"
  !insertmacro VENDREL_COLOUR_FILE 0
  !insertmacro VENDREL_COLOUR_FILE 1
  !insertmacro VENDREL_COLOUR_FILE 2
  SetOutPath "$INSTDIR"

  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  ; Written again by the start-with-Windows section when it is chosen this time.
  DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Start with Windows" SecStartWithWindows
  ; "/Start" keeps the window hidden: the program waits in the notification area.
  WriteRegStr HKCU "${RUN_KEY}" "${RUN_VALUE}" '"$INSTDIR\${EXE}" /Start'
SectionEnd

; The user's settings stay: the per-user folders under the documents folder (the cache file and
; the light switch's wskb.ini), the registry profile, and the per-key colour files
; Skins\UserDengColor_0..2.userd that the program writes beside its skin (the installer made them,
; but the user's colours are in them). Only files this installer
; put there are removed, and folders only once they are empty, so a folder still holding such a
; file, or an update program the user put into Package, stays with it.
Section "Uninstall"
  Call un.EndRunningProgram
  !insertmacro VENDREL_REMOVE_FILES

  SetShellVarContext all
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  Delete "$INSTDIR\${SETUP_LOG}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
SectionEnd
