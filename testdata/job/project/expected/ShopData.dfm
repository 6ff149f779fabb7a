inherited dmShop: TdmShop
  OldCreateOrder = True
  object dbShop: TVRXConnection
    LoginPrompt = False
    Username = 'SHOP'
    Server = 'shophost:/data/shop.gdb'
    Left = 40
    Top = 24
  end
end
