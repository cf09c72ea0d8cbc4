ECHO %1%2%X% 100%% %NOSUCH%
GOTO %7
FOR %%V IN (%6 %7) DO FOR %%W IN (a) DO ECHO
IF %4 ECHO
after