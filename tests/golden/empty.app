     ÚÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ¿
     ³                          KúEúLúTúOúRúIúA                          ³
     ÀÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÙ

Filled out on: 12-31-1999 at 23:59:59

* PERSONAL INFORMATION *

Name      : 
Age       : 
Voice #   : () -
Address   : 
City      : 
Province  : 
Zipcode   : 
Passwords : 
 Ã Session: 
 Ã AreaMgr: 
 À Packet : 
* BBS INFORMATION *

BBS Name  : 
Data #    : () -
Hours     : 
Software  :  v
EchoMail  :  v
FrontEnd  :  v
Up Since  : //
# of users: 
CrashMail : 

* MODEM INFORMATION *

Modem Brand       : 
Speed             : 
Modem Protocols   :
How do I tell him: 
Any other networks? 
How much help: 
Become a Hub ? 
--- Enrolvex v1.00
