; The Windows installer: the portable folder, installed for the player alone (no administrator rights) into
; %LOCALAPPDATA%\Programs\Brindlewick, with a Start menu entry and an uninstaller that Windows' list of apps knows.
; /S installs, and the uninstaller's /S uninstalls, without a word. scripts/windows.sh makes it:
;   makensis -DVERSION=1.0.0 -DFOLDER=build-windows/brindlewick-1.0.0 -DOUTFILE=... installer.nsi
Unicode true
; A 64-bit installer for a 64-bit game; it also runs where only 64-bit Windows programs do.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define APP "Brindlewick"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "${APP} ${VERSION}"
Icon "${FOLDER}\brindlewick.ico"
UninstallIcon "${FOLDER}\brindlewick.ico"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${APP}"
VIAddVersionKey /LANG=1033 "FileDescription" "${APP} installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 The Brindlewick developers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
    ; The Start menu of this account, not of every user.
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File /r "${FOLDER}\*.*"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    ; The entry starts the game in its own folder (the output path), where it finds its media first.
    CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\brindlewick.exe" "" "$INSTDIR\brindlewick.exe" 0 \
        SW_SHOWNORMAL "" "Play ${APP}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Brindlewick developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\brindlewick.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The game's own files go, and its folder when nothing else is left in it; the player's settings and kept games (in
; %APPDATA% and %LOCALAPPDATA%\Brindlewick) and any file of theirs in the folder stay.
Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\${APP}.lnk"
    RMDir /r "$INSTDIR\resources"
    RMDir /r "$INSTDIR\licenses"
    Delete "$INSTDIR\brindlewick.exe"
    Delete "$INSTDIR\*.dll"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\settings.example.toml"
    Delete "$INSTDIR\brindlewick.ico"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
