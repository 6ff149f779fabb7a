unit Orders;

interface

uses
  Classes, Controls, Forms, DB, DBTables, DBAccess, VRX, MemDS, VRXError;

type
  TfrmOrders = class(TForm)
    tblOrders: TVRXTable;
  end;

var
  frmOrders: TfrmOrders;

implementation

{$R *.dfm}

end.
