@ECHO OFF
IF "%1"=="" GOTO usage
FOR %%F IN (%2 *.DOC DATA\*.*) DO ECHO %%F
SHIFT
IF ERRORLEVEL 1 GOTO end
CALL NEXT %1 %2
:usage
ECHO usage
:end
