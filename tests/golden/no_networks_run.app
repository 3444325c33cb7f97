     зддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддд©
     Ё                          KЗEЗLЗTЗOЗRЗIЗA                          Ё
     юддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддды

Filled out on: MM-DD-YYYY at HH:MM:SS

* PERSONAL INFORMATION *

Name      : 
Age       : 
Voice #   : () -
Address   : 
City      : 
Province  : 
Zipcode   : 
Passwords : 
 ц Session: 
 ц AreaMgr: 
 ю Packet : 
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
Any other networks? N
How much help: ALL READY
Become a Hub ? Y
--- Enrolvex v1.00
