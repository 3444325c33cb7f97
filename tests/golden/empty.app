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
CrashMail : Y

* MODEM INFORMATION *

Modem Brand       : 
Speed             : 1200
Modem Protocols   :
How do I tell him: NETMAIL
Any other networks? Y
 at address: 
 at Address: 
 at Address: 
 at Address: 
 at Address: 
How much help: ALL READY
Become a Hub ? Y
--- Enrolvex v1.00
